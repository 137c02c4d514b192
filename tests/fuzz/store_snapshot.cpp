/*
 * Turns the store into plain values, so that two states can be compared and one held against the
 * game's rules. snapshot goes from a leaderboard name to the account's id, then to the account and
 * its cards. A harness takes one before and one after a request: the later one must pass
 * require_rules_hold, and same compares the two when the request was refused.
 */
#include "store_snapshot.hpp"

#include "catalogue/card_numbers.hpp"
#include "catalogue/daily_draw.hpp"
#include "fuzz_check.hpp"
#include "server/rules/money.hpp"
#include "server/rules/openings.hpp"
#include "server/rules/upgrades.hpp"

#include <algorithm>
#include <limits>
#include <tuple>

namespace zelvane::server::fuzzing {

namespace {

// Ties references, so the account must outlive the tuple. A change to a field that is not listed
// here would go unnoticed by same.
auto fields_of(const Account& a) {
  return std::tie(a.id, a.name, a.guest, a.money, a.level, a.experience, a.stars, a.specials_opened,
                  a.daily_day, a.daily_opened, a.last_earnings, a.double_available);
}

auto fields_of(const StoredCard& card) {
  return std::tie(card.collection_id, card.number, card.count);
}

} // namespace

std::vector<AccountSnapshot> snapshot(Storage& storage) {
  const auto session = storage.session();
  std::vector<AccountSnapshot> accounts;
  // The row serves only for its name. The largest int as the limit keeps the list from being cut
  // short.
  for (const auto& row :
       session->leaderboard(LeaderboardMode::money, std::numeric_limits<int>::max())) {
    const auto credentials = session->credentials_by_name(row.name);
    require(credentials.has_value(), "every listed name has an account");
    AccountSnapshot taken{session->account_by_id(credentials->id).value(), {}};
    for (const auto& collection : catalogue::collection_range_table()) {
      const auto cards = session->cards(taken.account.id, collection.collection_id);
      taken.cards.insert(taken.cards.end(), cards.begin(), cards.end());
    }
    accounts.push_back(std::move(taken));
  }
  return accounts;
}

// Lengths and order count too: an account or card that was added, lost or moved makes the
// snapshots differ.
bool same(const std::vector<AccountSnapshot>& before, const std::vector<AccountSnapshot>& after) {
  return std::equal(before.begin(), before.end(), after.begin(), after.end(),
                    [](const AccountSnapshot& one, const AccountSnapshot& other) {
                      return fields_of(one.account) == fields_of(other.account) &&
                             std::equal(one.cards.begin(), one.cards.end(), other.cards.begin(),
                                        other.cards.end(), [](const auto& a, const auto& b) {
                                          return fields_of(a) == fields_of(b);
                                        });
                    });
}

void require_rules_hold(const std::vector<AccountSnapshot>& accounts) {
  for (const auto& [account, cards] : accounts) {
    require(account.money >= 0 && account.money <= k_money_ceiling, "money within its bounds");
    require(account.level >= 1 && account.experience >= 0, "a level and experience");
    require(std::all_of(account.stars.begin(), account.stars.end(),
                        [](int stars) { return stars >= 0 && stars <= k_most_stars; }),
            "stars within 0 and 6");
    for (int kind = 0; kind < k_special_count; ++kind) {
      // What is left is earned minus opened, so a negative number means one pack too many.
      require(special_packs_available(account, kind) >= 0, "no special pack opened unearned");
    }
    require(account.daily_opened >= 0 && account.daily_opened <= catalogue::k_daily_packs_per_day,
            "at most three daily packs a day");
    for (const auto& card : cards) {
      // A card that nobody holds must have no entry at all; a stored count of 0 breaks the rule.
      require(card.count >= 1 && catalogue::is_stored(card.collection_id, card.number),
              "only storable cards, each kept at least once");
    }
  }
}

} // namespace zelvane::server::fuzzing
