/*
 * Serves one named topic: a GET becomes an open event stream fed by the hub, a POST hands its body
 * to the hub. topic_answer() checks the name before the method, so a bad name is 404 whatever the
 * method.
 */
#include "server/routes/topic_routes.hpp"

#include "server/security/tokens.hpp"

#include <boost/asio/this_coro.hpp>

#include <algorithm>

namespace zelvane::server {

namespace asio = boost::asio;

namespace {

constexpr std::size_t k_longest_topic = 64;

// A topic is a word, so that its name never reaches anything as a path or a pattern.
bool topic_name(std::string_view name) {
  return !name.empty() && name.size() <= k_longest_topic &&
         std::all_of(name.begin(), name.end(), [](char letter) {
           return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
                  (letter >= '0' && letter <= '9') || letter == '-' || letter == '_';
         });
}

// The stream opens with the listener's own token, which names this subscription only; then
// come the messages.
asio::awaitable<Answer> listen(PushTopics& topics, const std::string& topic) {
  const auto executor = co_await asio::this_coro::executor;
  auto subscription = topics.hub.subscribe(topic, executor);
  // The hub can turn a listener down; the client is then told to try again in 30 seconds.
  if (!subscription) {
    Answer busy = refusal(503, words::busy);
    busy.headers.emplace_back("Retry-After", "30");
    co_return busy;
  }
  // The body is only the first event; the subscription moves into the answer, which owns it from
  // here on.
  co_return Answer{200,
                   event_of(new_token(), "token"),
                   "text/event-stream; charset=utf-8",
                   {},
                   std::move(subscription)};
}

Answer publish(PushTopics& topics, const std::string& topic, const Request& request) {
  // Without a configured key nobody can publish, so this comes before the request's own key is
  // looked at.
  if (!topics.publish_key) {
    return refusal(403, words::publishing_disabled);
  }
  if (!topics.publish_key->authorizes(request.authorization)) {
    Answer refused = refusal(401, words::key_error);
    refused.headers.emplace_back("WWW-Authenticate", "Bearer");
    return refused;
  }
  return text_answer(std::to_string(topics.hub.publish(topic, request.body)));
}

} // namespace

asio::awaitable<Answer> topic_answer(PushTopics& topics, const Request& request) {
  // The path must start with k_topics, as the router has checked. "/topics/" leaves an empty name
  // and "/topics/a/b" leaves "a/b"; both are refused below.
  const std::string topic = request.path.substr(k_topics.size());
  if (!topic_name(topic)) {
    co_return refusal(404, words::not_found);
  }
  if (request.method == Method::get) {
    Answer stream = co_await listen(topics, topic);
    co_return stream;
  }
  if (request.method == Method::post) {
    co_return publish(topics, topic, request);
  }
  co_return refusal(405, words::method_not_allowed);
}

} // namespace zelvane::server
