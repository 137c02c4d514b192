#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvane::server {

enum class Method { get, post, other };

// One request as the routes see it: the path, the decoded query values and the body.
struct Request {
  Method method = Method::get;
  std::string path;
  std::vector<std::pair<std::string, std::string>> query;
  std::string body;
  // The If-None-Match header, for pictures the client already holds.
  std::string if_none_match;
  // The Authorization header, for an operator's publishing; never logged.
  std::string authorization;
  // The client's address as its request rates are counted (see client_address.hpp).
  std::string client;

  // The decoded value of query key `name`, or nullopt when the query has none.
  std::optional<std::string_view> value(std::string_view name) const {
    for (const auto& [key, text] : query) {
      if (key == name) {
        return text;
      }
    }
    return std::nullopt;
  }
};

} // namespace zelvane::server
