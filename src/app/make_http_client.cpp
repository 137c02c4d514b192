/*
 * Chooses the HTTP client by backend mode alone; the limits reach just the libcurl client and go
 * unused without a backend.
 */
#include "app/make_http_client.hpp"

namespace zelvane {

std::unique_ptr<HttpClient> make_http_client(const Settings& settings, MainThreadQueue& main_thread,
                                             HttpLimits limits) {
  if (settings.backend == BackendMode::none) {
    return std::make_unique<NoBackendHttpClient>(main_thread);
  }
  return std::make_unique<CurlHttpClient>(main_thread, limits);
}

} // namespace zelvane
