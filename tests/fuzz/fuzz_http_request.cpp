// Raw bytes as a request reaches the listener: Beast's parser under the server's limits, then
// the address read into a path and decoded query values.
#include "fuzz_check.hpp"
#include "server/http/listener.hpp"
#include "server/http/request_target.hpp"

#include <boost/beast/http.hpp>

#include <cstdint>

namespace {

namespace http = boost::beast::http;
using namespace zelvane::server;
using fuzzing::require;

// Every byte escaped: whatever the values hold, the address reads back to them.
std::string escaped(std::string_view text) {
  static constexpr std::string_view k_hex = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // A plain char may be negative, which would index k_hex out of range; as unsigned, byte 0xE9
    // gives 'E' and '9', so "%E9".
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += k_hex[byte >> 4U];
    out += k_hex[byte & 0x0FU];
  }
  return out;
}

// Reads the address, writes its path and pairs out again with escapes, and reads the result: both
// readings must hold the same query. An address that the reader refuses passes, as it leaves
// nothing to compare.
void check_target(std::string_view target) {
  const auto request = request_of_target(Method::get, target);
  if (!request) {
    return;
  }
  require(request->path.find('?') == std::string::npos, "the path ends at the first '?'");
  require(target.starts_with(request->path), "the path is the start of the address");
  std::string again = request->path + "?";
  for (const auto& [key, value] : request->query) {
    // The last pair ends in '&' too, so the second reading must not make a pair of the empty text
    // after it.
    again += escaped(key) + "=" + escaped(value) + "&";
  }
  const auto reread = request_of_target(Method::get, again);
  require(reread.has_value(), "an escaped query reads");
  require(reread->query == request->query, "escaped values read back to themselves");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = fuzzing::text_of(data, size);
  const HttpLimits limits;
  http::request_parser<http::string_body> parser;
  parser.header_limit(static_cast<std::uint32_t>(limits.header_bytes));
  parser.body_limit(limits.body_bytes);
  parser.eager(true);
  boost::system::error_code error;
  std::size_t used = 0;
  while (used < bytes.size() && !parser.is_done()) {
    const auto taken =
        parser.put(boost::asio::buffer(bytes.data() + used, bytes.size() - used), error);
    // Input that runs out in mid-header reports an error here, and a put that takes nothing would
    // otherwise repeat for ever on the same bytes.
    if (error || taken == 0) {
      break;
    }
    used += taken;
  }
  // The address is complete only once the header is. A body that fails later, as at a bad chunk,
  // still leaves an address to check.
  if (!parser.is_header_done()) {
    return 0;
  }
  const auto& message = parser.get();
  require(message.body().size() <= limits.body_bytes, "the body limit holds");
  check_target(std::string_view(message.target().data(), message.target().size()));
  return 0;
}
