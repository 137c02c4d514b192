/*
 * Tests names against two fixed ASCII patterns, independent of the locale.
 */
#include "server/security/names.hpp"

#include <algorithm>

namespace zelvane::server {

namespace {

constexpr std::size_t k_longest_name = 15;
constexpr std::string_view k_guest_prefix = "Guest";
constexpr std::size_t k_guest_digits = 9;

bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool ascii_letter_or_digit(char c) {
  return ascii_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool valid_name(std::string_view name) {
  return !name.empty() && name.size() <= k_longest_name &&
         std::all_of(name.begin(), name.end(), ascii_letter_or_digit);
}

bool guest_name(std::string_view name) {
  // The length must be exactly 5 + 9 = 14, so "Guest12345678" with its eight digits fails.
  // Checking it first also leaves exactly nine characters after the prefix for the digit test.
  if (name.size() != k_guest_prefix.size() + k_guest_digits || !name.starts_with(k_guest_prefix)) {
    return false;
  }
  const auto digits = name.substr(k_guest_prefix.size());
  return std::all_of(digits.begin(), digits.end(), ascii_digit);
}

} // namespace zelvane::server
