#include "server/http/listener.hpp"

#include "platform/core/log.hpp"
#include "server/http/request_target.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <array>
#include <optional>

namespace zelvane::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// After a failed accept (out of file descriptors, say) the loop pauses instead of spinning,
// and says so once an interval: a server held at its descriptor limit would otherwise write
// twenty lines a second.
constexpr std::chrono::milliseconds k_accept_pause{50};
constexpr std::chrono::seconds k_accept_warning_interval{10};

// A connection closed with unread bytes (the rest of an oversize body) is reset, and the reset
// can overtake the refusal; so the rest is read and dropped, within bounds, before closing.
constexpr std::size_t k_most_drained = std::size_t{1024} * 1024;
constexpr std::chrono::seconds k_drain_time{2};

// The answer to a request that could not be read, or nullopt when the peer is gone.
std::optional<Answer> unreadable_request(const boost::system::error_code& error) {
  if (error == http::error::body_limit) {
    return refusal(413, words::too_large);
  }
  if (error == http::error::header_limit) {
    return refusal(431, words::headers_too_large);
  }
  // A TLS error (a peer that drops the connection without close_notify, say) leaves no
  // channel to answer on either.
  if (error == http::error::end_of_stream || error == beast::error::timeout ||
      error.category() == asio::error::get_system_category() ||
      error.category() == asio::error::get_misc_category() ||
      error.category() == asio::error::get_ssl_category() ||
      error.category() == asio::ssl::error::get_stream_category()) {
    return std::nullopt;
  }
  return refusal(400, words::bad_request);
}

Method method_of(http::verb verb) {
  if (verb == http::verb::get) {
    return Method::get;
  }
  return verb == http::verb::post ? Method::post : Method::other;
}

// The request as the routes see it; nullopt for a query that cannot be read.
std::optional<Request> request_of(http::request<http::string_body>& message) {
  const std::string_view target(message.target().data(), message.target().size());
  auto request = request_of_target(method_of(message.method()), target);
  if (!request) {
    return std::nullopt;
  }
  request->body = std::move(message.body());
  const auto tag = message[http::field::if_none_match];
  request->if_none_match = std::string(tag.data(), tag.size());
  return request;
}

http::response<http::string_body> response_of(Answer answer, unsigned version, bool keep_alive) {
  http::response<http::string_body> response{static_cast<http::status>(answer.status), version};
  response.set(http::field::server, "zelvane-server");
  response.set(http::field::content_type, answer.content_type);
  // Answers carry tokens and player state: no cache keeps them unless the route says so.
  const bool own_caching =
      std::any_of(answer.headers.begin(), answer.headers.end(),
                  [](const auto& header) { return beast::iequals(header.first, "Cache-Control"); });
  if (!own_caching) {
    response.set(http::field::cache_control, "no-store");
  }
  for (const auto& [name, value] : answer.headers) {
    response.set(name, value);
  }
  response.keep_alive(keep_alive);
  response.body() = std::move(answer.body);
  response.prepare_payload();
  return response;
}

class ConnectionCount {
public:
  explicit ConnectionCount(std::atomic<int>& count) : m_count(count) { m_count.fetch_add(1); }
  ConnectionCount(const ConnectionCount&) = delete;
  ConnectionCount& operator=(const ConnectionCount&) = delete;
  ConnectionCount(ConnectionCount&&) = delete;
  ConnectionCount& operator=(ConnectionCount&&) = delete;
  ~ConnectionCount() { m_count.fetch_sub(1); }

private:
  std::atomic<int>& m_count;
};

} // namespace

HttpListener::HttpListener(asio::io_context& io, const tcp::endpoint& endpoint,
                           RequestHandler& handler, Metrics& metrics, HttpLimits limits,
                           asio::ssl::context* tls)
    : m_io(io), m_acceptor(asio::make_strand(io)), m_handler(handler), m_metrics(metrics),
      m_limits(limits), m_tls(tls) {
  m_acceptor.open(endpoint.protocol());
  m_acceptor.set_option(asio::socket_base::reuse_address(true));
  m_acceptor.bind(endpoint);
  m_acceptor.listen(asio::socket_base::max_listen_connections);
  m_port = m_acceptor.local_endpoint().port();
}

void HttpListener::start() {
  asio::co_spawn(m_acceptor.get_executor(), accept_loop(), asio::detached);
}

void HttpListener::stop() {
  asio::post(m_acceptor.get_executor(), [this] {
    boost::system::error_code ignored;
    m_acceptor.close(ignored);
  });
}

asio::awaitable<void> HttpListener::accept_loop() {
  while (m_acceptor.is_open()) {
    tcp::socket socket(asio::make_strand(m_io));
    boost::system::error_code error;
    co_await m_acceptor.async_accept(socket, asio::redirect_error(asio::use_awaitable, error));
    if (error == asio::error::operation_aborted) {
      co_return;
    }
    if (error) {
      warn_of_failed_accept(error);
      asio::steady_timer pause(m_acceptor.get_executor(), k_accept_pause);
      co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, error));
      continue;
    }
    if (m_connections.load() >= m_limits.connections) {
      socket.close(error);
      continue;
    }
    auto executor = socket.get_executor();
    if (m_tls != nullptr) {
      asio::co_spawn(executor, serve_tls(std::move(socket)), asio::detached);
    } else {
      asio::co_spawn(executor, serve_plain(std::move(socket)), asio::detached);
    }
  }
}

void HttpListener::warn_of_failed_accept(const boost::system::error_code& error) {
  const auto now = std::chrono::steady_clock::now();
  if (m_failed_accepts > 0 && now - m_last_accept_warning < k_accept_warning_interval) {
    ++m_failed_accepts;
    return;
  }
  std::string text = "accept failed: " + error.message();
  if (m_failed_accepts > 1) {
    text += " (" + std::to_string(m_failed_accepts - 1) + " more failures since the last warning)";
  }
  log().warning(text);
  m_last_accept_warning = now;
  m_failed_accepts = 1;
}

// GCC 12 warns wrongly that these coroutines' frames are freed by a delete that does not match
// their new: asio's awaitable frame has its own operator new and delete, and uses both.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
asio::awaitable<void> HttpListener::serve_plain(tcp::socket socket) {
  const ConnectionCount counted(m_connections);
  beast::tcp_stream stream(std::move(socket));
  co_await exchange(stream);
  boost::system::error_code error;
  stream.socket().shutdown(tcp::socket::shutdown_send, error);
}

asio::awaitable<void> HttpListener::serve_tls(tcp::socket socket) {
  const ConnectionCount counted(m_connections);
  beast::ssl_stream<beast::tcp_stream> stream(std::move(socket), *m_tls);
  boost::system::error_code error;
  // A peer that never finishes its handshake is dropped like an idle one.
  beast::get_lowest_layer(stream).expires_after(m_limits.idle);
  co_await stream.async_handshake(asio::ssl::stream_base::server,
                                  asio::redirect_error(asio::use_awaitable, error));
  if (error) {
    co_return;
  }
  co_await exchange(stream);
  // close_notify tells the peer that the answers are complete; the wait for its own is bounded.
  beast::get_lowest_layer(stream).expires_after(k_drain_time);
  co_await stream.async_shutdown(asio::redirect_error(asio::use_awaitable, error));
}

template <class Stream> asio::awaitable<void> HttpListener::exchange(Stream& stream) {
  auto& transport = beast::get_lowest_layer(stream);
  beast::flat_buffer buffer;
  boost::system::error_code error;
  bool keep_alive = true;
  while (keep_alive) {
    http::request_parser<http::string_body> parser;
    parser.header_limit(static_cast<std::uint32_t>(m_limits.header_bytes));
    parser.body_limit(m_limits.body_bytes);
    transport.expires_after(m_limits.idle);
    co_await http::async_read(stream, buffer, parser,
                              asio::redirect_error(asio::use_awaitable, error));
    const auto started = std::chrono::steady_clock::now();
    RoutedAnswer routed{"unreadable", {}};
    unsigned version = 11;
    bool unread_input = false;
    if (error) {
      auto answer = unreadable_request(error);
      if (!answer) {
        co_return;
      }
      routed.answer = std::move(*answer);
      keep_alive = false;
      unread_input = true;
    } else {
      auto& message = parser.get();
      version = message.version();
      keep_alive = message.keep_alive();
      if (auto request = request_of(message)) {
        try {
          RoutedAnswer handled = co_await m_handler.handle(*request);
          routed = std::move(handled);
        } catch (const std::exception& failure) {
          log().error(std::string("request failed: ") + failure.what());
          routed = {"failed", refusal(500, words::server_error)};
        }
      } else {
        routed = {"unreadable", refusal(400, words::bad_request)};
      }
    }
    const unsigned status = routed.answer.status;
    auto response = response_of(std::move(routed.answer), version, keep_alive);
    transport.expires_after(m_limits.idle);
    co_await http::async_write(stream, response, asio::redirect_error(asio::use_awaitable, error));
    m_metrics.record(routed.route, status, std::chrono::steady_clock::now() - started);
    if (unread_input && !error) {
      co_await drain(transport);
    }
    if (error) {
      co_return;
    }
  }
}
#pragma GCC diagnostic pop

// The rest is read below any TLS layer: it is dropped unread, and the connection ends after.
asio::awaitable<void> HttpListener::drain(beast::tcp_stream& stream) {
  boost::system::error_code error;
  stream.socket().shutdown(tcp::socket::shutdown_send, error);
  stream.expires_after(k_drain_time);
  std::array<char, 4096> sink{};
  std::size_t drained = 0;
  while (!error && drained < k_most_drained) {
    const std::size_t read = co_await stream.async_read_some(
        asio::buffer(sink), asio::redirect_error(asio::use_awaitable, error));
    drained += read;
  }
}

} // namespace zelvane::server
