/*
 * Runs sodium_init on the first call, even with threads racing, and remembers whether it failed.
 */
#include "server/security/sodium.hpp"

#include <sodium.h>

#include <stdexcept>

namespace zelvane::server {

void ensure_sodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) {
    throw std::runtime_error("libsodium cannot be initialised");
  }
}

} // namespace zelvane::server
