#pragma once

#include "http_client.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace zelvane::server::testing {

// What came back on a connection until the server closed it (or `wait` passed).
struct WireRead {
  std::string text;
  bool closed = false;

  // The status of every answer, in order.
  std::vector<unsigned> statuses() const;
};

// Reads what `socket` receives until the peer closes it or `wait` passes.
WireRead read_until_closed(boost::asio::ip::tcp::socket& socket, std::chrono::milliseconds wait);

// Sends `bytes` on a new connection and reads until the server closes it.
WireRead send_and_read(const HttpClient& client, const std::string& bytes,
                       std::chrono::milliseconds wait = std::chrono::seconds(5));

} // namespace zelvane::server::testing
