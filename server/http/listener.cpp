#include "server/http/listener.hpp"

#include "platform/core/log.hpp"
#include "server/http/answer_stream.hpp"
#include "server/http/client_address.hpp"
#include "server/http/request_reading.hpp"
#include "server/http/request_target.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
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

// Idle connections are dropped for new ones once the last eighth of the connections is
// reached; at the cap a new one is answered 503 and told to come back after a second.
constexpr int k_idle_share = 8;
constexpr std::chrono::seconds k_retry_when_full{1};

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
  const auto authorization = message[http::field::authorization];
  request->authorization = std::string(authorization.data(), authorization.size());
  return request;
}

// The client a request is counted under: the peer, or for a proxy's request the client its
// forwarded header names.
std::string client_of(const asio::ip::address& peer, bool proxied,
                      const http::request<http::string_body>& message) {
  if (proxied) {
    std::vector<std::string_view> values;
    for (const auto& field : message) {
      if (beast::iequals(field.name_string(), "X-Forwarded-For")) {
        values.emplace_back(field.value().data(), field.value().size());
      }
    }
    if (const auto forwarded = forwarded_client(values)) {
      return client_key(*forwarded);
    }
  }
  return client_key(peer);
}

template <class Body> void set_head(http::response<Body>& response, const Answer& answer) {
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
}

http::response<http::string_body> response_of(Answer answer, unsigned version, bool keep_alive) {
  http::response<http::string_body> response{static_cast<http::status>(answer.status), version};
  set_head(response, answer);
  response.keep_alive(keep_alive);
  response.body() = std::move(answer.body);
  response.prepare_payload();
  return response;
}

// Lets the table drop the connection while it waits, and forgets how once it has ended.
class DropGuard {
public:
  DropGuard(ConnectionEntry& entry, std::function<void()> drop) : m_entry(entry) {
    m_entry.set_drop(std::move(drop));
  }
  DropGuard(const DropGuard&) = delete;
  DropGuard& operator=(const DropGuard&) = delete;
  DropGuard(DropGuard&&) = delete;
  DropGuard& operator=(DropGuard&&) = delete;
  ~DropGuard() { m_entry.set_drop(nullptr); }

private:
  ConnectionEntry& m_entry;
};

// An answer that stays open: its head and first text, then each piece as the stream gives it,
// until the stream ends or the peer goes. It has no length, so the connection ends with it.
// Every write is bounded by `idle`; the stream itself keeps the gaps between pieces shorter.
// The answer is borrowed: GCC 12 destroys a coroutine's by-value argument made inside a
// co_await twice.
template <class Stream>
asio::awaitable<void> write_stream(Stream& stream, Answer& answer, unsigned version,
                                   std::chrono::seconds idle) {
  auto& transport = beast::get_lowest_layer(stream);
  http::response<http::empty_body> response{static_cast<http::status>(answer.status), version};
  set_head(response, answer);
  response.keep_alive(false);
  http::response_serializer<http::empty_body> serializer(response);
  boost::system::error_code error;
  transport.expires_after(idle);
  co_await http::async_write_header(stream, serializer,
                                    asio::redirect_error(asio::use_awaitable, error));
  std::optional<std::string> piece = std::move(answer.body);
  while (!error && piece) {
    transport.expires_after(idle);
    co_await asio::async_write(stream, asio::buffer(*piece),
                               asio::redirect_error(asio::use_awaitable, error));
    if (!error) {
      piece = co_await answer.stream->next();
    }
  }
}

} // namespace

HttpListener::HttpListener(asio::io_context& io, const tcp::endpoint& endpoint,
                           RequestHandler& handler, Metrics& metrics, HttpLimits limits,
                           asio::ssl::context* tls)
    : m_io(io), m_acceptor(asio::make_strand(io)), m_handler(handler), m_metrics(metrics),
      m_limits(std::move(limits)), m_tls(tls),
      m_connections(std::make_shared<ConnectionTable>(
          m_limits.connections, m_limits.connections_per_client,
          m_limits.connections - m_limits.connections / k_idle_share)) {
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

bool HttpListener::from_proxy(const asio::ip::address& peer) const {
  return std::find(m_limits.proxies.begin(), m_limits.proxies.end(), peer) !=
         m_limits.proxies.end();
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
    const auto peer = socket.remote_endpoint(error);
    if (error) {
      continue;
    }
    auto executor = socket.get_executor();
    auto entry =
        m_connections->admit(client_key(peer.address()), from_proxy(peer.address()), executor);
    if (m_tls != nullptr) {
      asio::co_spawn(executor, serve_tls(std::move(socket), std::move(entry)), asio::detached);
    } else {
      asio::co_spawn(executor, serve_plain(std::move(socket), std::move(entry)), asio::detached);
    }
  }
}

// GCC 12 warns wrongly that these coroutines' frames are freed by a delete that does not match
// their new: asio's awaitable frame has its own operator new and delete, and uses both.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
asio::awaitable<void> HttpListener::serve_plain(tcp::socket socket,
                                                std::shared_ptr<ConnectionEntry> entry) {
  beast::tcp_stream stream(std::move(socket));
  boost::system::error_code error;
  const auto peer = stream.socket().remote_endpoint(error);
  if (error) {
    co_return;
  }
  if (!entry) {
    co_await refuse(stream);
    co_await drain(stream);
    co_return;
  }
  const DropGuard guard(*entry, [&stream] { stream.cancel(); });
  co_await exchange(stream, *entry, peer.address());
  stream.socket().shutdown(tcp::socket::shutdown_send, error);
}

asio::awaitable<void> HttpListener::serve_tls(tcp::socket socket,
                                              std::shared_ptr<ConnectionEntry> entry) {
  beast::ssl_stream<beast::tcp_stream> stream(std::move(socket), *m_tls);
  auto& transport = beast::get_lowest_layer(stream);
  boost::system::error_code error;
  const auto peer = transport.socket().remote_endpoint(error);
  if (error) {
    co_return;
  }
  // A peer that never finishes its handshake is dropped like one that never sends a request.
  transport.expires_after(m_limits.request_time);
  co_await stream.async_handshake(asio::ssl::stream_base::server,
                                  asio::redirect_error(asio::use_awaitable, error));
  if (error) {
    co_return;
  }
  if (entry) {
    const DropGuard guard(*entry, [&transport] { transport.cancel(); });
    co_await exchange(stream, *entry, peer.address());
  } else {
    co_await refuse(stream);
  }
  // close_notify tells the peer that the answers are complete; the wait for its own is bounded.
  transport.expires_after(k_drain_time);
  co_await stream.async_shutdown(asio::redirect_error(asio::use_awaitable, error));
}

template <class Stream> asio::awaitable<void> HttpListener::refuse(Stream& stream) {
  Answer busy = refusal(503, words::busy);
  busy.headers.emplace_back("Retry-After", std::to_string(k_retry_when_full.count()));
  auto response = response_of(std::move(busy), 11, false);
  beast::get_lowest_layer(stream).expires_after(k_drain_time);
  boost::system::error_code error;
  co_await http::async_write(stream, response, asio::redirect_error(asio::use_awaitable, error));
  m_metrics.record("refused", 503, std::chrono::steady_clock::duration::zero());
}

template <class Stream>
asio::awaitable<void> HttpListener::exchange(Stream& stream, ConnectionEntry& entry,
                                             const asio::ip::address& peer) {
  auto& transport = beast::get_lowest_layer(stream);
  beast::flat_buffer buffer;
  boost::system::error_code error;
  bool keep_alive = true;
  bool first = true;
  const bool proxied = from_proxy(peer);
  while (keep_alive) {
    http::request_parser<http::string_body> parser;
    parser.header_limit(static_cast<std::uint32_t>(m_limits.header_bytes));
    parser.body_limit(m_limits.body_bytes);
    // A new connection's first request is awaited as briefly as a slow one is read; a
    // kept-alive connection may wait longer, and makes room when the listener is near full.
    const RequestDeadlines deadlines{first ? m_limits.request_time : m_limits.idle,
                                     m_limits.request_time};
    error = co_await read_request(stream, buffer, parser, m_limits.header_bytes, deadlines,
                                  first ? nullptr : &entry);
    first = false;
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
      // Declared before the `if`, not in its condition: built by GCC 12, a request held in the
      // condition did not outlive the co_await below, and every routed request crashed.
      std::optional<Request> request = request_of(message);
      if (request) {
        request->client = client_of(peer, proxied, message);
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
    // Counted before the answer leaves, so that a client which reads it and then asks for
    // /metrics always finds it counted; the latency is the server's, the write's is the peer's.
    m_metrics.record(routed.route, routed.answer.status,
                     std::chrono::steady_clock::now() - started);
    if (routed.answer.stream) {
      co_await write_stream(stream, routed.answer, version, m_limits.idle);
      co_return;
    }
    auto response = response_of(std::move(routed.answer), version, keep_alive);
    transport.expires_after(m_limits.idle);
    co_await http::async_write(stream, response, asio::redirect_error(asio::use_awaitable, error));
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
