/*
 * Accepts a text when each character lies in an ASCII range; emptiness is tested separately
 * because all_of passes an empty text.
 */
#include "backend/name_rule.hpp"

#include <algorithm>

namespace zelvane::backend {

bool follows_name_rule(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9');
  });
}

} // namespace zelvane::backend
