/*
 * Caps money on the way in and sets up new accounts.
 */
#include "server/rules/money.hpp"

#include <algorithm>

namespace zelvane::server {

namespace {

constexpr std::int64_t k_starting_money = 300;

} // namespace

void credit(Account& account, std::int64_t amount) {
  // The 64-bit sum is formed first, then capped: 1'999'999'900 plus 500 gives 2'000'000'000.
  account.money = std::min(account.money + amount, k_money_ceiling);
}

Account starting_account(std::string name, bool guest) {
  Account account;
  account.name = std::move(name);
  account.guest = guest;
  account.money = k_starting_money;
  account.level = 1;
  account.experience = 0;
  return account;
}

} // namespace zelvane::server
