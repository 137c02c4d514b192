/*
 * Sends HTTP requests to a server on the loopback address and turns the answers into plain Reply
 * values. get() and post() build a request and pass it to exchange(), which opens a connection
 * through connect(), writes, reads one response and lets the connection close. raw() takes the
 * same path with bytes of the caller's own and no request object.
 */
#include "http_client.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace zelvane::server::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Moves the body out of the response, which must not be read for it afterwards. A header sent
// several times stays as several entries, in the order received.
Reply reply_of(http::response<http::string_body>& response) {
  Reply reply;
  reply.status = response.result_int();
  reply.body = std::move(response.body());
  for (const auto& field : response) {
    reply.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  }
  return reply;
}

Reply exchange(const HttpClient& client, http::request<http::string_body>& request) {
  asio::io_context io;
  beast::tcp_stream stream(client.connect(io));
  request.set(http::field::host, "127.0.0.1");
  // Sets Content-Length from the body, so the body must be in place before this call.
  request.prepare_payload();
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // Raises Beast's default limit for a response body to 64 MiB, 67,108,864 bytes; a longer one
  // makes the read throw.
  parser.body_limit(std::uint64_t{64} * 1024 * 1024);
  http::read(stream, buffer, parser);
  return reply_of(parser.get());
}

} // namespace

std::string Reply::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (beast::iequals(key, beast::string_view(name.data(), name.size()))) {
      return value;
    }
  }
  return "";
}

Reply HttpClient::get(const std::string& target,
                      const std::vector<std::pair<std::string, std::string>>& headers) const {
  http::request<http::string_body> request{http::verb::get, target, 11};
  for (const auto& [name, value] : headers) {
    request.set(name, value);
  }
  return exchange(*this, request);
}

Reply HttpClient::post(const std::string& target, const std::string& body,
                       const std::vector<std::pair<std::string, std::string>>& headers) const {
  http::request<http::string_body> request{http::verb::post, target, 11};
  request.set(http::field::content_type, "application/json");
  // set() replaces, so a caller's Content-Type takes the place of the JSON one, and of two entries
  // with one name the last is sent.
  for (const auto& [name, value] : headers) {
    request.set(name, value);
  }
  request.body() = body;
  return exchange(*this, request);
}

Reply HttpClient::raw(const std::string& bytes) const {
  asio::io_context io;
  auto socket = connect(io);
  asio::write(socket, asio::buffer(bytes));
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  boost::system::error_code error;
  http::read(socket, buffer, parser, error);
  // Any read error, a malformed answer as well as a closed connection, gives the empty Reply with
  // status 0.
  if (error) {
    return {};
  }
  return reply_of(parser.get());
}

tcp::socket HttpClient::connect(asio::io_context& io) const {
  tcp::socket socket(io);
  socket.open(tcp::v4());
  // Binding needs an open socket and must come before connect(), which would otherwise pick the
  // source address itself. Port 0 lets the system choose a free one.
  socket.bind(tcp::endpoint(asio::ip::make_address(m_source), 0));
  socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), m_port));
  return socket;
}

std::string encoded(std::string_view value) {
  static constexpr std::string_view k_hex = "0123456789ABCDEF";
  std::string text;
  for (const char c : value) {
    // A plain char may be negative, and shifting it would index outside k_hex.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                            (byte >= '0' && byte <= '9') || c == '-' || c == '_' || c == '.' ||
                            c == '~';
    if (unreserved) {
      text += c;
    } else {
      text += '%';
      // High four bits first: '/' is 0x2F, so it becomes "%2F".
      text += k_hex[byte >> 4U];
      text += k_hex[byte & 0x0FU];
    }
  }
  return text;
}

} // namespace zelvane::server::testing
