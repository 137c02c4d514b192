#pragma once

#include "server/storage/storage.hpp"

#include <vector>

namespace zelvane::server::fuzzing {

// One account as the store holds it, with its stored cards of every collection.
struct AccountSnapshot {
  Account account;
  std::vector<StoredCard> cards;
};

// Every account of the store, in the leaderboard's money order (which lists them all).
std::vector<AccountSnapshot> snapshot(Storage& storage);

bool same(const std::vector<AccountSnapshot>& before, const std::vector<AccountSnapshot>& after);

// Stops the run when an account breaks a rule that no request may break: money within 0 and
// the ceiling, a level of 1 or more, stars within 0 and 6, no more specials opened than
// earned, at most three daily packs a day, and only storable cards kept, each at least once.
void require_rules_hold(const std::vector<AccountSnapshot>& accounts);

} // namespace zelvane::server::fuzzing
