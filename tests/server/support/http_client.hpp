#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane::server::testing {

struct Reply {
  unsigned status = 0;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;

  // The value of header `name` (any case), or "" when the reply has none.
  std::string header(std::string_view name) const;
};

// A plain HTTP/1.1 client over one new connection per request, as the game's client is to the
// server: nothing shared, nothing kept.
class HttpClient {
public:
  // `source` is the loopback address the requests come from, for tests of per-client limits.
  explicit HttpClient(std::uint16_t port, std::string source = "127.0.0.1")
      : m_port(port), m_source(std::move(source)) {}

  Reply get(const std::string& target,
            const std::vector<std::pair<std::string, std::string>>& headers = {}) const;
  Reply post(const std::string& target, const std::string& body,
             const std::vector<std::pair<std::string, std::string>>& headers = {}) const;
  // Sends `bytes` as they are and reads one answer; status 0 when the server closed instead.
  Reply raw(const std::string& bytes) const;

  // A connection from the client's address, not yet used.
  boost::asio::ip::tcp::socket connect(boost::asio::io_context& io) const;

private:
  std::uint16_t m_port;
  std::string m_source;
};

// Percent-encodes every byte but unreserved ones, as the game encodes query values.
std::string encoded(std::string_view value);

} // namespace zelvane::server::testing
