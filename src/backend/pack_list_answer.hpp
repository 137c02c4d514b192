#pragma once

#include <string_view>

namespace zelvane::backend {

// The pack list answer is kept only when every record of it can be read: one record at least,
// each with the five fields the boot uses (id, name, picture address, price, unlock level),
// and no larger than any list the backend sends. An error page, an empty or a truncated body
// would otherwise replace the list the screens were built from.
inline constexpr std::size_t k_max_pack_list_bytes = std::size_t{256} * 1024;
inline constexpr std::size_t k_pack_record_fields = 5;

bool is_whole_pack_list(std::string_view body);

} // namespace zelvane::backend
