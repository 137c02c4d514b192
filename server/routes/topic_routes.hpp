#pragma once

#include "server/http/answer.hpp"
#include "server/http/request.hpp"
#include "server/push/push_topics.hpp"

#include "server/http/awaitable.hpp"

#include <string_view>

namespace zelvane::server {

// Each topic at /topics/NAME: a GET listens to it as Server-Sent Events, a POST with the
// operator's key ("Authorization: Bearer KEY") publishes its body to every listener.
inline constexpr std::string_view k_topics = "/topics/";

boost::asio::awaitable<Answer> topic_answer(PushTopics& topics, const Request& request);

namespace words {
inline constexpr std::string_view publishing_disabled = "PUBLISHING_DISABLED";
inline constexpr std::string_view key_error = "KEY_ERROR";
} // namespace words

} // namespace zelvane::server
