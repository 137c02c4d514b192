/*
 * Turns a peer or forwarded address into the text key it is counted under; text that does not
 * parse comes back as nullopt, not as an exception.
 */
#include "server/http/client_address.hpp"

#include <algorithm>

namespace zelvane::server {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

} // namespace

std::string client_key(const boost::asio::ip::address& address) {
  if (address.is_v4()) {
    return address.to_string();
  }
  const auto v6 = address.to_v6();
  if (v6.is_v4_mapped()) {
    return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, v6).to_string();
  }
  auto bytes = v6.to_bytes();
  // Clears the low eight of the sixteen bytes, so 2001:db8:1:2:3:4:5:6 gives the key
  // 2001:db8:1:2::/64.
  std::fill(bytes.begin() + 8, bytes.end(), 0);
  return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

std::optional<boost::asio::ip::address> forwarded_client(std::span<const std::string_view> values) {
  if (values.empty()) {
    return std::nullopt;
  }
  const std::string_view last = values.back();
  const auto comma = last.rfind(',');
  // Without a comma the whole value is taken. The space that usually follows a comma must go, or
  // the parse below fails; a trailing comma leaves empty text, which gives nullopt.
  const auto text = trimmed(comma == std::string_view::npos ? last : last.substr(comma + 1));
  boost::system::error_code error;
  const auto address = boost::asio::ip::make_address(std::string(text), error);
  if (error) {
    return std::nullopt;
  }
  return address;
}

} // namespace zelvane::server
