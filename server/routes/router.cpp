/*
 * Finds the answer for a request and names the route it belongs to. The constructor joins the
 * three route tables into one map by exact path. Picture and topic paths end in a variable part,
 * so route() tests their prefixes before it looks in that map. An exception from a table's route
 * becomes an answer here, while one from the picture or topic branches passes on through handle()
 * to its caller.
 */
#include "server/routes/router.hpp"

#include "platform/core/log.hpp"
#include "server/routes/answer_texts.hpp"
#include "server/routes/picture_routes.hpp"
#include "server/routes/topic_routes.hpp"
#include "server/storage/storage_health.hpp"

namespace zelvane::server {

namespace asio = boost::asio;

namespace {

constexpr std::string_view k_unknown_route = "unknown";

// Method::other fits none of the three rules, so such a request gets 405 on every table route.
bool allows(Methods methods, Method method) {
  switch (methods) {
  case Methods::get:
    return method == Method::get;
  case Methods::post:
    return method == Method::post;
  case Methods::get_or_post:
    return method == Method::get || method == Method::post;
  }
  return false;
}

std::string_view method_name(Method method) {
  switch (method) {
  case Method::get:
    return "GET";
  case Method::post:
    return "POST";
  case Method::other:
    break;
  }
  return "OTHER";
}

} // namespace

Router::Router(Backend& backend, PushTopics* topics) : m_backend(backend), m_topics(topics) {
  for (const auto table : {web_routes(), cloud_routes(), service_routes()}) {
    for (const auto& entry : table) {
      // emplace keeps the first entry of a path, so an earlier table wins over a later one. Keys
      // and values point into the tables, which therefore must outlive the router.
      m_routes.emplace(entry.path, &entry);
    }
  }
}

asio::awaitable<RoutedAnswer> Router::handle(const Request& request) {
  RoutedAnswer routed = co_await route(request);
  // An unmatched path is logged as the fixed word, so text made up by a client stays out of the
  // log line.
  const bool known = routed.route != k_unknown_route;
  log().debug(std::string(method_name(request.method)) + " " +
              (known ? request.path : std::string(k_unknown_route)) + " " +
              std::to_string(routed.answer.status));
  co_return routed;
}

asio::awaitable<RoutedAnswer> Router::route(const Request& request) {
  // The drawing is named before it is awaited: GCC 12 destroys a temporary made inside a
  // co_await twice.
  if (request.path.starts_with(k_card_pictures)) {
    // The drawing holds the request by reference, so it must not run after this co_await has
    // ended.
    std::function<Answer()> draw = [&request] { return card_picture(request); };
    Answer picture = co_await m_backend.pictures.answer(std::move(draw));
    co_return RoutedAnswer{k_card_pictures, std::move(picture)};
  }
  if (request.path.starts_with(k_pack_pictures)) {
    std::function<Answer()> draw = [&request] { return pack_picture(request); };
    Answer picture = co_await m_backend.pictures.answer(std::move(draw));
    co_return RoutedAnswer{k_pack_pictures, std::move(picture)};
  }
  // Named apart from the other answers of this coroutine: GCC 12 mixes up the frame places of
  // same-named locals of one coroutine.
  if (m_topics != nullptr && request.path.starts_with(k_topics)) {
    Answer topic = co_await topic_answer(*m_topics, request);
    co_return RoutedAnswer{k_topics, std::move(topic)};
  }
  const auto found = m_routes.find(request.path);
  if (found == m_routes.end()) {
    co_return RoutedAnswer{k_unknown_route, refusal(404, words::not_found)};
  }
  const RouteEntry& entry = *found->second;
  // The path is known by now: a POST to /healthz gets 405 under the route name /healthz, not 404
  // under the unknown one.
  if (!allows(entry.methods, request.method)) {
    co_return RoutedAnswer{entry.path, refusal(405, words::method_not_allowed)};
  }
  try {
    // The awaited answer is its own statement: GCC 12 destroys the temporaries of a co_await
    // inside a braced initialiser twice.
    Answer answer = co_await entry.route(m_backend, request);
    co_return RoutedAnswer{entry.path, std::move(answer)};
  } catch (const StorageUnavailable& failure) {
    log().error(std::string(entry.path) + " failed: " + failure.what());
    co_return RoutedAnswer{entry.path, unavailable(retry_after_of(failure))};
  } catch (const std::exception& failure) {
    log().error(std::string(entry.path) + " failed: " + failure.what());
  }
  // Reached only from the general handler above: the cause stays in the log and the client gets a
  // fixed text.
  co_return RoutedAnswer{entry.path, refusal(500, words::server_error)};
}

} // namespace zelvane::server
