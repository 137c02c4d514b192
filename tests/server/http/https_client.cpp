#include "https_client.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

namespace zelvane::server::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

enum class Ending { close_notify, dropped };

Reply exchange(std::uint16_t port, const std::string& trusted_pem, const std::string& host,
               http::request<http::string_body>& request, Ending ending = Ending::close_notify) {
  ssl::context context(ssl::context::tls_client);
  context.add_certificate_authority(asio::buffer(trusted_pem));
  context.set_verify_mode(ssl::verify_peer);
  // Checked on top of the chain: a host that is an IP address must match an address entry in the
  // certificate, not its common name.
  context.set_verify_callback(ssl::host_name_verification(host));
  asio::io_context io;
  beast::ssl_stream<beast::tcp_stream> stream(io, context);
  beast::get_lowest_layer(stream).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  stream.handshake(ssl::stream_base::client);
  request.set(http::field::host, host);
  // Sets Content-Length from the body, so the callers must have filled the body before this point.
  request.prepare_payload();
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  Reply reply;
  reply.status = response.result_int();
  reply.body = std::move(response.body());
  for (const auto& field : response) {
    reply.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  }
  // The reply is already complete, so an error while closing, such as a peer that hangs up first,
  // doesn't fail the request.
  boost::system::error_code ignored;
  if (ending == Ending::close_notify) {
    stream.shutdown(ignored);
  } else {
    beast::get_lowest_layer(stream).socket().close(ignored);
  }
  return reply;
}

} // namespace

Reply HttpsClient::get(const std::string& target) const {
  http::request<http::string_body> request{http::verb::get, target, 11};
  return exchange(m_port, m_trusted_pem, m_host, request);
}

Reply HttpsClient::get_and_drop(const std::string& target) const {
  http::request<http::string_body> request{http::verb::get, target, 11};
  return exchange(m_port, m_trusted_pem, m_host, request, Ending::dropped);
}

Reply HttpsClient::post(const std::string& target, const std::string& body) const {
  http::request<http::string_body> request{http::verb::post, target, 11};
  request.set(http::field::content_type, "application/json");
  request.body() = body;
  return exchange(m_port, m_trusted_pem, m_host, request);
}

} // namespace zelvane::server::testing
