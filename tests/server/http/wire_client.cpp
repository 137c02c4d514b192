/*
 * Talks to a server at the level of bytes: it sends a text unchanged, gathers what comes back
 * until the peer closes or time runs out, and splits that into HTTP answers afterwards.
 * send_and_read opens the connection and hands its socket to read_until_closed; statuses needs
 * only the stored text.
 */
#include "wire_client.hpp"

#include <boost/asio/write.hpp>
#include <boost/beast/http.hpp>

#include <poll.h>

#include <array>

namespace zelvane::server::testing {

namespace asio = boost::asio;
namespace http = boost::beast::http;

std::vector<unsigned> WireRead::statuses() const {
  std::vector<unsigned> found;
  std::string_view rest = text;
  while (!rest.empty()) {
    http::response_parser<http::string_body> parser;
    // Without this the parser stops after the header, and an answer with a body would not be done
    // after one put.
    parser.eager(true);
    boost::system::error_code error;
    const std::size_t used = parser.put(asio::buffer(rest.data(), rest.size()), error);
    if (!error && !parser.is_done()) {
      // The rest of a body that has only its length: nothing after it can be an answer.
      parser.put_eof(error);
    }
    // A broken or cut-off tail ends the list but keeps the answers before it. Stopping at zero
    // used bytes prevents an endless loop.
    if (error || !parser.is_done() || used == 0) {
      break;
    }
    found.push_back(parser.get().result_int());
    rest.remove_prefix(used);
  }
  return found;
}

WireRead read_until_closed(asio::ip::tcp::socket& socket, std::chrono::milliseconds wait) {
  WireRead read;
  // One deadline covers all the reads, so a peer that sends a byte now and then cannot stretch the
  // wait.
  const auto give_up = std::chrono::steady_clock::now() + wait;
  std::array<char, 4096> chunk{};
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        give_up - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return read;
    }
    pollfd polled{socket.native_handle(), POLLIN, 0};
    if (::poll(&polled, 1, static_cast<int>(left.count())) <= 0) {
      return read;
    }
    boost::system::error_code error;
    const std::size_t got = socket.read_some(asio::buffer(chunk), error);
    read.text.append(chunk.data(), got);
    // End of stream and a reset both count as closed; running out of time leaves closed false.
    if (error) {
      read.closed = true;
      return read;
    }
  }
}

WireRead send_and_read(const HttpClient& client, const std::string& bytes,
                       std::chrono::milliseconds wait) {
  asio::io_context io;
  auto socket = client.connect(io);
  asio::write(socket, asio::buffer(bytes));
  return read_until_closed(socket, wait);
}

} // namespace zelvane::server::testing
