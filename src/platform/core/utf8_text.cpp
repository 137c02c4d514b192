#include "platform/core/utf8_text.hpp"

#include <algorithm>

namespace zelvane {

namespace {

// Continuation bytes of UTF-8 are 10xxxxxx; every other byte starts a character.
bool continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

} // namespace

std::size_t character_count(std::string_view text) {
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char byte) { return !continues(byte); }));
}

std::size_t without_last_character(std::string_view text) {
  auto length = text.size();
  while (length > 0 && continues(text[length - 1])) {
    --length;
  }
  return length > 0 ? length - 1 : 0;
}

} // namespace zelvane
