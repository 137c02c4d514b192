#pragma once

#include "server/http/connection_table.hpp"
#include "server/http/framing.hpp"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <chrono>
#include <string_view>

namespace zelvane::server {

// How long the reading of one request may take.
struct RequestDeadlines {
  // Until its first byte.
  std::chrono::seconds first_byte;
  // From its first byte to its last.
  std::chrono::seconds whole;
};

namespace detail {

inline std::string_view held_text(const boost::beast::flat_buffer& buffer) {
  return {static_cast<const char*>(buffer.data().data()), buffer.size()};
}

// Reads until `buffer` holds a whole header block, which is searched before the parser sees
// it; its size, or 0 with `error` set.
template <class Stream>
boost::asio::awaitable<std::size_t>
read_header_block(Stream& stream, boost::beast::flat_buffer& buffer, std::size_t most,
                  boost::system::error_code& error) {
  constexpr std::string_view k_end = "\r\n\r\n";
  constexpr std::size_t k_read_size = 4096;
  std::size_t searched = 0;
  for (;;) {
    const auto held = held_text(buffer);
    if (const auto end = held.find(k_end, searched); end != std::string_view::npos) {
      if (end + k_end.size() > most) {
        error = boost::beast::http::error::header_limit;
        co_return 0;
      }
      co_return end + k_end.size();
    }
    if (held.size() >= most) {
      error = boost::beast::http::error::header_limit;
      co_return 0;
    }
    searched = held.size() < k_end.size() ? 0 : held.size() - (k_end.size() - 1);
    const std::size_t read = co_await stream.async_read_some(
        buffer.prepare(std::min(k_read_size, most - held.size() + k_end.size())),
        boost::asio::redirect_error(boost::asio::use_awaitable, error));
    if (error) {
      co_return 0;
    }
    buffer.commit(read);
  }
}

} // namespace detail

// Reads one request into `parser` (whose limits are set) within `deadlines`, the connection
// marked idle while it waits for the first byte of a kept-alive connection's next request.
// The error is beast's for a request that cannot be read, bad_transfer_encoding for one whose
// framing is ambiguous (see framing.hpp), and bad_field for a folded field.
template <class Stream>
boost::asio::awaitable<boost::system::error_code>
read_request(Stream& stream, boost::beast::flat_buffer& buffer,
             boost::beast::http::request_parser<boost::beast::http::string_body>& parser,
             std::size_t header_bytes, RequestDeadlines deadlines, ConnectionEntry* idle_entry) {
  namespace asio = boost::asio;
  namespace http = boost::beast::http;
  auto& transport = boost::beast::get_lowest_layer(stream);
  boost::system::error_code error;
  if (buffer.size() == 0) {
    if (idle_entry != nullptr) {
      idle_entry->set_idle(true);
    }
    transport.expires_after(deadlines.first_byte);
    const std::size_t read = co_await stream.async_read_some(
        buffer.prepare(header_bytes), asio::redirect_error(asio::use_awaitable, error));
    buffer.commit(read);
    if (idle_entry != nullptr) {
      idle_entry->set_idle(false);
    }
    if (error) {
      co_return error;
    }
  }
  transport.expires_after(deadlines.whole);
  const std::size_t block = co_await detail::read_header_block(stream, buffer, header_bytes, error);
  if (error) {
    co_return error;
  }
  if (folded_field(detail::held_text(buffer).substr(0, block))) {
    co_return http::error::bad_field;
  }
  buffer.consume(parser.put(asio::buffer(buffer.data().data(), block), error));
  if (error) {
    co_return error;
  }
  if (!unambiguous_framing(parser.get().base())) {
    co_return http::error::bad_transfer_encoding;
  }
  if (!parser.is_done()) {
    co_await http::async_read(stream, buffer, parser,
                              asio::redirect_error(asio::use_awaitable, error));
  }
  co_return error;
}

} // namespace zelvane::server
