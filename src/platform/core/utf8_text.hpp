#pragma once

#include <cstddef>
#include <string_view>

namespace zelvane {

// Characters of a UTF-8 text, not its bytes: a masked field shows one '*' per character typed.
std::size_t character_count(std::string_view text);

// The length of `text` without its last character (every byte of its UTF-8 sequence).
std::size_t without_last_character(std::string_view text);

} // namespace zelvane
