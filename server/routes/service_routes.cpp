/*
 * Reports the server's state to monitoring: a health check that says "ok" or asks the caller to
 * come back later, and the counters in Prometheus text form. Both read the backend afresh on each
 * request.
 */
#include "server/routes/route_table.hpp"

#include "server/routes/answer_texts.hpp"

#include <array>

namespace zelvane::server {

namespace asio = boost::asio;

namespace {

asio::awaitable<Answer> health(Backend& backend, const Request& /*request*/) {
  const auto status = backend.health.status();
  if (!status.healthy) {
    co_return unavailable(status.retry_after);
  }
  co_return text_answer("ok");
}

asio::awaitable<Answer> metrics(Backend& backend, const Request& /*request*/) {
  Answer answer{200,
                backend.metrics.prometheus_text(),
                "text/plain; version=0.0.4; charset=utf-8",
                {},
                nullptr};
  // The storage may have no page count to give; the metric is then left out, since a 0 would read
  // as a real count.
  if (const auto pages = backend.storage.log_pages_written()) {
    answer.body += "# TYPE zelvane_storage_log_pages_total counter\n"
                   "zelvane_storage_log_pages_total " +
                   std::to_string(*pages) + "\n";
  }
  co_return answer;
}

constexpr std::array k_service_routes{
    RouteEntry{"/healthz", Methods::get, health},
    RouteEntry{"/metrics", Methods::get, metrics},
};

} // namespace

std::span<const RouteEntry> service_routes() { return k_service_routes; }

} // namespace zelvane::server
