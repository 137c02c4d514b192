#pragma once

#include "catalogue/pack_tables.hpp"
#include "platform/core/random_source.hpp"
#include "server/rules/outcome.hpp"
#include "server/rules/stock.hpp"
#include "server/storage/account.hpp"
#include "server/storage/storage.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane::server {

// What one opening brought: the answer's fields and the cards that go to the collection.
struct Opening {
  int earnings = 0;
  std::string packet;
  int level = 1;
  int experience_before = 0;
  int experience_after = 0;
  // Special packs only: how many of that kind were available before this one.
  std::optional<int> wave;
  std::vector<CardKey> stored;
};

enum class Flame { off, on };

inline constexpr int k_flame_price_factor = catalogue::k_flame_factor;

// Each opening changes `account` (money, level, experience, counters, the latest earnings);
// the caller writes it back in the same transaction as the stored cards.

// A regular pack of the stock at the collection's stars.
Outcome<Opening> open_regular(Account& account, const PackOffer& pack, Flame flame,
                              RandomSource& random);

// A special pack "901" to "905" (the id must be one of them).
Outcome<Opening> open_special(Account& account, std::string_view special_id, RandomSource& random);

// A daily pack, counted on the Central European day `today`.
Outcome<Opening> open_daily(Account& account, std::string_view today, RandomSource& random);

// Daily packs the player can still open on `today`.
int daily_packs_left(const Account& account, std::string_view today);

// Special packs of the kind at `index` (0 for "901") the player can open now.
int special_packs_available(const Account& account, int index);

// Credits the latest opening's earnings once more when `sum` is exactly those earnings and
// they were not doubled yet. The result is the money after.
Outcome<std::int64_t> double_earnings(Account& account, std::int64_t sum);

} // namespace zelvane::server
