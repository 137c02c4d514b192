/*
 * Splits a request target at its first "?" into a path, kept as written without decoding, and a
 * query, whose failure to parse refuses the whole target.
 */
#include "server/http/request_target.hpp"

#include "server/http/query.hpp"

namespace zelvane::server {

std::optional<Request> request_of_target(Method method, std::string_view target) {
  const auto question = target.find('?');
  Request request;
  request.method = method;
  request.path = std::string(target.substr(0, question));
  if (question != std::string_view::npos) {
    auto query = parse_query(target.substr(question + 1));
    if (!query) {
      return std::nullopt;
    }
    request.query = std::move(*query);
  }
  return request;
}

} // namespace zelvane::server
