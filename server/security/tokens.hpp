#pragma once

#include "server/storage/storage.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace zelvane::server {

// A new account token: 256 random bits written as 64 lowercase hexadecimal digits, so that it
// travels in a query value and between "||" separators untouched.
std::string new_token();

// The hash under which a token is stored; nullopt for a text that is not a token, which can
// therefore never name an account.
std::optional<TokenHash> token_hash(std::string_view token);

} // namespace zelvane::server
