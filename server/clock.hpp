#pragma once

#include <chrono>
#include <functional>

namespace zelvane::server {

// The server's own clock: the daily count and the login lockout read it, never a device's.
// Tests give a clock they can move.
using Clock = std::function<std::chrono::system_clock::time_point()>;

inline Clock system_clock() {
  return [] { return std::chrono::system_clock::now(); };
}

} // namespace zelvane::server
