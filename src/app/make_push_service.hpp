#pragma once

#include "platform/push/push_service.hpp"
#include "platform/tasks/main_thread_queue.hpp"
#include "state/settings.hpp"

#include <memory>

namespace zelvane {

// The push service the settings call for: the backend's topic streams, or none at all without
// a backend (offline play subscribes to nothing).
std::unique_ptr<PushService> make_push_service(const Settings& settings,
                                               MainThreadQueue& main_thread);

} // namespace zelvane
