#pragma once

#include <boost/asio/ip/address.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zelvane::server {

// The name a client is counted under for its connections and its request rates: an IPv4
// address as it is (also one an IPv6 socket sees as ::ffff:a.b.c.d), an IPv6 address by its
// first 64 bits, which one subscriber usually holds whole.
std::string client_key(const boost::asio::ip::address& address);

// The client a reverse proxy names: the last address of its X-Forwarded-For values (the one it
// added itself; the ones before came from the client and prove nothing). Nullopt when there is
// none or it is not an address.
std::optional<boost::asio::ip::address> forwarded_client(std::span<const std::string_view> values);

} // namespace zelvane::server
