#pragma once

#include "server/http/connection_table.hpp"
#include "server/http/handler.hpp"
#include "server/http/metrics.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zelvane::server {

// What one request and one client may take. The game's requests are small: a query of a few
// values, a JSON object of three short strings.
struct HttpLimits {
  std::size_t header_bytes = std::size_t{8} * 1024;
  std::size_t body_bytes = std::size_t{16} * 1024;
  // From a request's first byte to its last, and from a new connection to its first byte: a
  // client that trickles its request holds a connection no longer than this.
  std::chrono::seconds request_time{10};
  // How long a kept-alive connection may wait for its next request; also the bound of writing
  // an answer.
  std::chrono::seconds idle{30};
  int connections = 1024;
  int connections_per_client = 64;
  // The reverse proxies in front of the server: their connections carry many players, and
  // their X-Forwarded-For names the client. Nobody else's is believed.
  std::vector<boost::asio::ip::address> proxies;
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
  // A connection without an entry was refused: it is answered 503 and closed.
  boost::asio::awaitable<void> serve_plain(boost::asio::ip::tcp::socket socket,
                                           std::shared_ptr<ConnectionEntry> entry);
  boost::asio::awaitable<void> serve_tls(boost::asio::ip::tcp::socket socket,
                                         std::shared_ptr<ConnectionEntry> entry);
  // Reads requests and writes their answers until the peer or a limit ends the connection.
  template <class Stream>
  boost::asio::awaitable<void> exchange(Stream& stream, ConnectionEntry& entry,
                                        const boost::asio::ip::address& peer);
  template <class Stream> boost::asio::awaitable<void> refuse(Stream& stream);
  bool from_proxy(const boost::asio::ip::address& peer) const;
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
  std::shared_ptr<ConnectionTable> m_connections;
  // The accept loop's, for its warnings.
  std::chrono::steady_clock::time_point m_last_accept_warning;
  int m_failed_accepts = 0;
};

} // namespace zelvane::server
