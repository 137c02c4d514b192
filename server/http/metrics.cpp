/*
 * Counts answered requests and their durations in memory and writes them out as Prometheus text.
 * Each recording updates a counter per route and status and a histogram per route, and rendering
 * reads both maps. One mutex covers either operation whole, so a scrape never sees a request half
 * recorded.
 */
#include "server/http/metrics.hpp"

#include <sstream>

namespace zelvane::server {

void Metrics::record(std::string_view route, unsigned status, std::chrono::duration<double> took) {
  const double seconds = took.count();
  const std::scoped_lock lock(m_mutex);
  ++m_requests[{std::string(route), status}];
  // The map's transparent comparison lets the view be looked up directly; a string is built only
  // for a route's first request.
  auto found = m_latencies.find(route);
  if (found == m_latencies.end()) {
    found = m_latencies.emplace(std::string(route), Latency{}).first;
  }
  Latency& latency = found->second;
  // Buckets are cumulative: 0.003 s raises the seven from 0.005 up, while 3 s raises none and
  // shows only in the count.
  for (std::size_t i = 0; i < k_bounds.size(); ++i) {
    if (seconds <= k_bounds.at(i)) {
      ++latency.buckets.at(i);
    }
  }
  ++latency.count;
  latency.sum += seconds;
}

std::string Metrics::prometheus_text() const {
  std::ostringstream out;
  const std::scoped_lock lock(m_mutex);
  out << "# HELP zelvane_requests_total Requests answered, by route and status.\n"
      << "# TYPE zelvane_requests_total counter\n";
  for (const auto& [key, count] : m_requests) {
    out << "zelvane_requests_total{route=\"" << key.first << "\",status=\"" << key.second << "\"} "
        << count << '\n';
  }
  out << "# HELP zelvane_request_duration_seconds Time from a request read to its answer ready to "
         "send.\n"
      << "# TYPE zelvane_request_duration_seconds histogram\n";
  for (const auto& [route, latency] : m_latencies) {
    const std::string label = "route=\"" + route + "\"";
    for (std::size_t i = 0; i < k_bounds.size(); ++i) {
      out << "zelvane_request_duration_seconds_bucket{" << label << ",le=\"" << k_bounds.at(i)
          << "\"} " << latency.buckets.at(i) << '\n';
    }
    // The total count doubles as the +Inf bucket, which must include requests slower than the last
    // bound.
    out << "zelvane_request_duration_seconds_bucket{" << label << ",le=\"+Inf\"} " << latency.count
        << '\n'
        << "zelvane_request_duration_seconds_sum{" << label << "} " << latency.sum << '\n'
        << "zelvane_request_duration_seconds_count{" << label << "} " << latency.count << '\n';
  }
  return out.str();
}

} // namespace zelvane::server
