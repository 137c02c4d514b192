#pragma once

#include "http_client.hpp"

#include <cstdint>
#include <string>

namespace zelvane::server::testing {

// An HTTPS client that trusts one certificate (PEM) and checks that the server's certificate
// is for `host`; each request goes over a new connection. A failed handshake throws.
class HttpsClient {
public:
  HttpsClient(std::uint16_t port, std::string trusted_pem, std::string host = "127.0.0.1")
      : m_port(port), m_trusted_pem(std::move(trusted_pem)), m_host(std::move(host)) {}

  Reply get(const std::string& target) const;
  Reply post(const std::string& target, const std::string& body) const;
  // A GET whose connection is then dropped without TLS's close_notify, as many clients do.
  Reply get_and_drop(const std::string& target) const;

private:
  std::uint16_t m_port;
  std::string m_trusted_pem;
  std::string m_host;
};

} // namespace zelvane::server::testing
