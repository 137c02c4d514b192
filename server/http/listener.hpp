#pragma once

#include "server/http/handler.hpp"
#include "server/http/metrics.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace zelvane::server {

// What one request may take. The game's requests are small: a query of a few values, a JSON
// object of three short strings.
struct HttpLimits {
  std::size_t header_bytes = std::size_t{8} * 1024;
  std::size_t body_bytes = std::size_t{16} * 1024;
  std::chrono::seconds idle{30};
  int connections = 1024;
};

// Accepts connections and serves HTTP/1.1 requests on them, one coroutine per connection;
// over TLS when given a context (which must outlive the listener).
class HttpListener {
public:
  HttpListener(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint,
               RequestHandler& handler, Metrics& metrics, HttpLimits limits,
               boost::asio::ssl::context* tls = nullptr);

  void start();
  // Stops accepting; connections end with the io_context.
  void stop();
  std::uint16_t port() const { return m_port; }

private:
  boost::asio::awaitable<void> accept_loop();
  boost::asio::awaitable<void> serve_plain(boost::asio::ip::tcp::socket socket);
  boost::asio::awaitable<void> serve_tls(boost::asio::ip::tcp::socket socket);
  // Reads requests and writes their answers until the peer or a limit ends the connection.
  template <class Stream> boost::asio::awaitable<void> exchange(Stream& stream);
  static boost::asio::awaitable<void> drain(boost::beast::tcp_stream& stream);
  // Only on the acceptor's strand.
  void warn_of_failed_accept(const boost::system::error_code& error);

  boost::asio::io_context& m_io;
  boost::asio::ip::tcp::acceptor m_acceptor;
  RequestHandler& m_handler;
  Metrics& m_metrics;
  HttpLimits m_limits;
  boost::asio::ssl::context* m_tls;
  std::uint16_t m_port = 0;
  std::atomic<int> m_connections{0};
  // The accept loop's, for its warnings.
  std::chrono::steady_clock::time_point m_last_accept_warning;
  int m_failed_accepts = 0;
};

} // namespace zelvane::server
