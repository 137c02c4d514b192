/*
 * Chooses the push service by backend mode alone; the libcurl one takes the cloud address, which
 * has to be settled before this call.
 */
#include "app/make_push_service.hpp"

#include "platform/net/curl/curl_push_service.hpp"

namespace zelvane {

std::unique_ptr<PushService> make_push_service(const Settings& settings,
                                               MainThreadQueue& main_thread) {
  if (settings.backend == BackendMode::none) {
    return std::make_unique<NoPushService>();
  }
  return std::make_unique<CurlPushService>(main_thread, settings.cloud_backend);
}

} // namespace zelvane
