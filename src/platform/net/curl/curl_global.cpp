/*
 * Sets up libcurl on the first call; when that throws, the flag stays unset and the next call
 * tries again.
 */
#include "platform/net/curl/curl_global.hpp"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>

namespace zelvane {

void initialise_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw std::runtime_error("libcurl could not be initialised");
    }
  });
}

} // namespace zelvane
