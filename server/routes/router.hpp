#pragma once

#include "server/http/handler.hpp"
#include "server/push/push_topics.hpp"
#include "server/routes/backend.hpp"
#include "server/routes/route_table.hpp"

#include <string_view>
#include <unordered_map>

namespace zelvane::server {

// Finds the route of a request's path and checks its method. Every request leaves one debug
// line: method, path, status; never its query or body, which carry tokens and passwords.
class Router final : public RequestHandler {
public:
  // Without `topics`, /topics/ is not served.
  explicit Router(Backend& backend, PushTopics* topics = nullptr);

  boost::asio::awaitable<RoutedAnswer> handle(const Request& request) override;

private:
  boost::asio::awaitable<RoutedAnswer> route(const Request& request);

  Backend& m_backend;
  PushTopics* m_topics;
  std::unordered_map<std::string_view, const RouteEntry*> m_routes;
};

} // namespace zelvane::server
