#pragma once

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
  explicit HttpClient(std::uint16_t port) : m_port(port) {}

  Reply get(const std::string& target,
            const std::vector<std::pair<std::string, std::string>>& headers = {}) const;
  Reply post(const std::string& target, const std::string& body) const;
  // Sends `bytes` as they are and reads one answer; status 0 when the server closed instead.
  Reply raw(const std::string& bytes) const;

private:
  std::uint16_t m_port;
};

// Percent-encodes every byte but unreserved ones, as the game encodes query values.
std::string encoded(std::string_view value);

} // namespace zelvane::server::testing
