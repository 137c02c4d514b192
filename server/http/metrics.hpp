#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace zelvane::server {

// Request counters and latencies per route, served at /metrics in the Prometheus text format.
// Routes are the server's own fixed names, so the number of series stays bounded.
class Metrics {
public:
  void record(std::string_view route, unsigned status, std::chrono::duration<double> took);
  std::string prometheus_text() const;

private:
  static constexpr std::array<double, 9> k_bounds{0.001, 0.0025, 0.005, 0.01, 0.025,
                                                  0.05,  0.1,    0.5,   2.5};
  struct Latency {
    std::array<std::uint64_t, k_bounds.size()> buckets{};
    std::uint64_t count = 0;
    double sum = 0;
  };

  mutable std::mutex m_mutex;
  std::map<std::pair<std::string, unsigned>, std::uint64_t> m_requests;
  std::map<std::string, Latency, std::less<>> m_latencies;
};

} // namespace zelvane::server
