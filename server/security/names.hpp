#pragma once

#include <string_view>

namespace zelvane::server {

// ^[a-zA-Z0-9]{1,15}$: the only names an account can have.
bool valid_name(std::string_view name);

// The names the game draws for guests: "Guest" and nine digits.
bool guest_name(std::string_view name);

} // namespace zelvane::server
