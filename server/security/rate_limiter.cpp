#include "server/security/rate_limiter.hpp"

#include <algorithm>
#include <cmath>

namespace zelvane::server {

namespace {

// The buckets are swept when they reach this many, and again at twice as many as the sweep
// left, so that the sweeps cost little per request however many clients there are.
constexpr std::size_t k_first_sweep = 4096;

} // namespace

RateLimiter::RateLimiter(RequestRate rate, Clock clock)
    : m_rate(rate), m_clock(std::move(clock)), m_sweep_at(k_first_sweep) {}

std::chrono::seconds RateLimiter::take(std::string_view client) {
  if (m_rate.burst <= 0) {
    return std::chrono::seconds{0};
  }
  const auto now = m_clock();
  const double per_token = std::chrono::duration<double>(m_rate.interval).count();
  const std::lock_guard lock(m_mutex);
  auto found = m_buckets.find(client);
  if (found == m_buckets.end()) {
    if (m_buckets.size() >= m_sweep_at) {
      forget_full(now);
      m_sweep_at = std::max(k_first_sweep, 2 * m_buckets.size());
    }
    found = m_buckets.emplace(std::string(client), Bucket{static_cast<double>(m_rate.burst), now})
                .first;
  }
  Bucket& bucket = found->second;
  // A clock set back gives nothing and takes nothing.
  const double elapsed = std::max(0.0, std::chrono::duration<double>(now - bucket.filled).count());
  bucket.tokens = std::min(static_cast<double>(m_rate.burst),
                           bucket.tokens + (per_token > 0 ? elapsed / per_token : m_rate.burst));
  bucket.filled = now;
  if (bucket.tokens >= 1.0) {
    bucket.tokens -= 1.0;
    return std::chrono::seconds{0};
  }
  // Rounded up, so that a client waiting the stated time finds a token.
  return std::chrono::seconds(
      static_cast<std::int64_t>(std::ceil((1.0 - bucket.tokens) * per_token)));
}

void RateLimiter::forget_full(std::chrono::system_clock::time_point now) {
  const auto refill = m_rate.interval * m_rate.burst;
  std::erase_if(m_buckets, [&](const auto& entry) { return now - entry.second.filled >= refill; });
}

} // namespace zelvane::server
