#pragma once

#include "server/http/answer.hpp"
#include "server/http/request.hpp"
#include "server/routes/backend.hpp"

#include "server/http/awaitable.hpp"

#include <span>
#include <string_view>

namespace zelvane::server {

using Route = boost::asio::awaitable<Answer> (*)(Backend&, const Request&);

enum class Methods { get, post, get_or_post };

// One path the server answers; the path is also the route's name in the metrics.
struct RouteEntry {
  std::string_view path;
  Methods methods;
  Route route;
};

// The web family, under /vrell/.
std::span<const RouteEntry> web_routes();
// The cloud family at the root, with the test console's /center.
std::span<const RouteEntry> cloud_routes();
// /healthz and /metrics.
std::span<const RouteEntry> service_routes();

inline Answer bad_request() { return refusal(400, words::bad_request); }

} // namespace zelvane::server
