#pragma once

#include "platform/net/curl/curl_http_client.hpp"
#include "platform/net/http_client.hpp"
#include "platform/tasks/main_thread_queue.hpp"
#include "state/settings.hpp"

#include <memory>

namespace zelvane {

// The game's HTTP client for its settings: none for `--server none` (every request fails as a
// network error), libcurl for a remote backend and for the embedded one on loopback.
std::unique_ptr<HttpClient> make_http_client(const Settings& settings, MainThreadQueue& main_thread,
                                             HttpLimits limits = {});

} // namespace zelvane
