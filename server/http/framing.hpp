#pragma once

#include <boost/beast/http/message.hpp>

#include <string_view>

// The checks that keep a request's framing unambiguous: a server and a proxy in front of it
// must agree on where a request ends, or the rest of one request is served as another.
namespace zelvane::server {

// Whether a header block (from the request line to the empty line) continues a field on a
// line that starts with a space or a tab, the obsolete folding, or puts whitespace before
// the first field.
bool folded_field(std::string_view header_block);

// Whether the header frames its body in the one way every reader agrees on: no
// Transfer-Encoding, or on HTTP/1.1 exactly one final "chunked" without a Content-Length; and
// one Host on HTTP/1.1 (none or one on HTTP/1.0).
bool unambiguous_framing(const boost::beast::http::request_header<>& header);

} // namespace zelvane::server
