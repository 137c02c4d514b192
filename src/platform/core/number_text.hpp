#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace zelvane {

// The whole of `text` read as one number in the invariant form (digits, an optional leading
// minus, a "." decimal point for floats; no blanks, no plus sign), or nothing when any of it is
// not part of the number or the number does not fit.
template <class Number> std::optional<Number> whole_number(std::string_view text) {
  Number value{};
  const auto* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return value;
}

} // namespace zelvane
