#pragma once

#include "server/http/answer.hpp"
#include "server/http/request.hpp"

#include "server/http/awaitable.hpp"

#include <string_view>

namespace zelvane::server {

// An answer and the fixed route name it is counted under in the metrics.
struct RoutedAnswer {
  std::string_view route;
  Answer answer;
};

class RequestHandler {
public:
  RequestHandler() = default;
  RequestHandler(const RequestHandler&) = delete;
  RequestHandler& operator=(const RequestHandler&) = delete;
  RequestHandler(RequestHandler&&) = delete;
  RequestHandler& operator=(RequestHandler&&) = delete;
  virtual ~RequestHandler() = default;

  virtual boost::asio::awaitable<RoutedAnswer> handle(const Request& request) = 0;
};

} // namespace zelvane::server
