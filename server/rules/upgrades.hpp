#pragma once

#include "server/rules/outcome.hpp"
#include "server/storage/account.hpp"

#include <array>

namespace zelvane::server {

inline constexpr int k_most_stars = 6;

// The price of the next star of collection `index` (0 for "001") at `stars` stars; 0 once the
// collection has all its stars.
int next_star_price(int index, int stars);

// The next star's price of every collection, "001" first.
std::array<int, k_collection_count> next_star_prices(const Account& account);

// Buys one star of collection `index` (0 for "001").
Outcome<int> buy_star(Account& account, int index);

} // namespace zelvane::server
