/*
 * Splits a query string into decoded key and value pairs, refusing the whole query at the first
 * broken escape or repeated key. Splitting comes before decoding, so an escaped "&" or "=" stays
 * part of its key or value.
 */
#include "server/http/query.hpp"

#include <algorithm>

namespace zelvane::server {

namespace {

// Returns -1 for a character that is no hex digit, which callers must check before combining
// digits.
int hex_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

} // namespace

std::optional<std::string> percent_decode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // Both digits must lie inside the text: "%4" has size 2 and is refused at i = 0, while "%41"
    // passes.
    if (i + 2 >= text.size()) {
      return std::nullopt;
    }
    const int high = hex_value(text[i + 1]);
    const int low = hex_value(text[i + 2]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

std::optional<std::vector<std::pair<std::string, std::string>>>
parse_query(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> values;
  std::size_t start = 0;
  while (start < query.size()) {
    auto end = query.find('&', start);
    if (end == std::string_view::npos) {
      end = query.size();
    }
    const auto part = query.substr(start, end - start);
    // After the last part this is one past the size, which ends the loop.
    start = end + 1;
    if (part.empty()) {
      continue;
    }
    // Only the first "=" separates, so "a=b=c" gives "a" and "b=c"; without one, the whole part is
    // the key and the value is empty.
    const auto equals = part.find('=');
    auto key = percent_decode(part.substr(0, equals));
    auto value = percent_decode(equals == std::string_view::npos ? std::string_view()
                                                                 : part.substr(equals + 1));
    if (!key || !value) {
      return std::nullopt;
    }
    // Decoded keys are compared, so "a=1&%61=2" counts as a repeat.
    const bool repeated = std::any_of(values.begin(), values.end(),
                                      [&](const auto& pair) { return pair.first == *key; });
    if (repeated) {
      return std::nullopt;
    }
    values.emplace_back(std::move(*key), std::move(*value));
  }
  return values;
}

} // namespace zelvane::server
