/*
 * Holds the process's one font mutex, created on first use.
 */
#include "platform/sdl/base/font_engine_lock.hpp"

namespace zelvane {

std::mutex& font_engine_mutex() {
  static std::mutex mutex;
  return mutex;
}

} // namespace zelvane
