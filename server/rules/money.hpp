#pragma once

#include "server/storage/account.hpp"

#include <cstdint>

namespace zelvane::server {

// Money never passes this: the game reads money as a 32-bit integer.
inline constexpr std::int64_t k_money_ceiling = 2'000'000'000;

// Adds `amount` to the player's money, up to the ceiling.
void credit(Account& account, std::int64_t amount);

// The progress of a new account: 300 money, level 1, no experience, no stars, three daily
// packs, no special pack opened.
Account starting_account(std::string name, bool guest);

} // namespace zelvane::server
