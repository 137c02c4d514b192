#pragma once

#include "server/clock.hpp"

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zelvane::server {

// Repeated failed logins lock a name for a while, so that a password cannot be guessed at the
// speed of the hash workers. Names compare without case, as accounts do.
class LoginLockout {
public:
  static constexpr int k_failures_allowed = 5;
  static constexpr std::chrono::minutes k_window{15};

  explicit LoginLockout(Clock clock) : m_clock(std::move(clock)) {}

  // How long the name must wait before its next try; zero when it may try now.
  std::chrono::seconds retry_after(std::string_view name);
  void failed(std::string_view name);
  void succeeded(std::string_view name);

private:
  struct Record {
    int failures = 0;
    std::chrono::system_clock::time_point first_failure;
  };

  void forget_expired(std::chrono::system_clock::time_point now);

  Clock m_clock;
  std::mutex m_mutex;
  std::unordered_map<std::string, Record> m_records;
};

} // namespace zelvane::server
