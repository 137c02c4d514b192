#pragma once

#include "server/clock.hpp"

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace zelvane::server {

// How often one client may ask: `burst` requests at once, then one more every `interval`.
// A burst of 0 lets every request through.
struct RequestRate {
  int burst = 0;
  std::chrono::milliseconds interval{0};
};

// A token bucket for each client address, so that one client's flood of costly requests
// (sign-ups, logins) is turned away before it takes the hash workers from everyone else.
class RateLimiter {
public:
  RateLimiter(RequestRate rate, Clock clock);

  // Zero when the client may go on (and it has used one request); else how long until it may.
  std::chrono::seconds take(std::string_view client);

private:
  struct Bucket {
    double tokens = 0;
    std::chrono::system_clock::time_point filled;
  };
  // Forgets the buckets that have filled up again, which are as good as new.
  void forget_full(std::chrono::system_clock::time_point now);

  RequestRate m_rate;
  Clock m_clock;
  std::mutex m_mutex;
  std::map<std::string, Bucket, std::less<>> m_buckets;
  std::size_t m_sweep_at;
};

// The limits of the requests that cost a hash or a new account.
struct ClientRates {
  RateLimiter sign_ups;
  RateLimiter logins;
};

} // namespace zelvane::server
