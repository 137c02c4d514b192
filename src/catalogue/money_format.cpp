/*
 * Writes an amount of money as rounded, zero-padded digits in groups of three.
 */
#include "catalogue/money_format.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace zelvane::catalogue {

std::string money_format(double amount) {
  if (!std::isfinite(amount)) {
    return "00";
  }
  const double whole = std::round(amount);
  // Large enough for the digits of the largest double written without an exponent.
  std::array<char, 320> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(whole),
                                     std::chars_format::fixed, 0);
  std::string digits(buffer.data(), written.ptr);
  if (digits.size() < 2) {
    digits.insert(0, 2 - digits.size(), '0');
  }
  // The sign is added after padding, so -7 gives "-07"; -0.4 rounds to a zero that is not below 0
  // and gives "00".
  std::string text = whole < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A blank goes in where the digits left are a multiple of three: 1234567 gets one with 6 left
    // and one with 3 left.
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      text += ' ';
    }
    text += digits[i];
  }
  return text;
}

} // namespace zelvane::catalogue
