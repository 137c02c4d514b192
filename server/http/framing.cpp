/*
 * Checks a request's header for framing that two readers could take differently: one function
 * scans the raw text for folded lines, the other counts and compares the parsed fields.
 */
#include "server/http/framing.hpp"

#include <boost/beast/core/string.hpp>

#include <iterator>

namespace zelvane::server {

namespace http = boost::beast::http;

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

// Counts field lines, not the comma-separated values inside one.
std::size_t count_of(const http::request_header<>& header, http::field field) {
  const auto [first, last] = header.equal_range(field);
  return static_cast<std::size_t>(std::distance(first, last));
}

bool one_final_chunked(const http::request_header<>& header) {
  if (count_of(header, http::field::transfer_encoding) != 1) {
    return false;
  }
  const auto value = header[http::field::transfer_encoding];
  const auto coding = trimmed(std::string_view(value.data(), value.size()));
  // The whole value is compared, ignoring case, so "Chunked" passes while "gzip, chunked" on a
  // single line does not.
  return boost::beast::iequals(boost::beast::string_view(coding.data(), coding.size()), "chunked");
}

} // namespace

bool folded_field(std::string_view header_block) {
  for (auto at = header_block.find("\r\n"); at != std::string_view::npos;
       at = header_block.find("\r\n", at + 2)) {
    // The bound matters when the block ends in CRLF. In "Host: a\r\n b" the CRLF is at 7 and the
    // space at 9, so the result is true.
    if (at + 2 < header_block.size() &&
        (header_block[at + 2] == ' ' || header_block[at + 2] == '\t')) {
      return true;
    }
  }
  return false;
}

bool unambiguous_framing(const http::request_header<>& header) {
  const std::size_t hosts = count_of(header, http::field::host);
  // Beast gives the version as major times ten plus minor, so 11 is HTTP/1.1.
  if (hosts > 1 || (header.version() >= 11 && hosts == 0)) {
    return false;
  }
  if (count_of(header, http::field::transfer_encoding) == 0) {
    return true;
  }
  // HTTP/1.0 has no chunked coding: a proxy of that version frames by Content-Length or by
  // the close of the connection, whatever the field says.
  return header.version() >= 11 && count_of(header, http::field::content_length) == 0 &&
         one_final_chunked(header);
}

} // namespace zelvane::server
