/*
 * Applies the rules of opening packs to an account in memory. Each kind of opening first checks
 * whether it is allowed, then takes its price or counts its use, draws the cards, and lets
 * finish() book the gains. Refusals return before the first change, so a refused account is as it
 * was. finish() also arms the doubling that double_earnings() later uses up.
 */
#include "server/rules/openings.hpp"

#include "catalogue/card_numbers.hpp"
#include "catalogue/daily_draw.hpp"
#include "catalogue/pack_draw.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_tables.hpp"
#include "catalogue/progression.hpp"
#include "server/rules/money.hpp"

#include <algorithm>

namespace zelvane::server {

namespace {

// "001" is collection index 0, "901" special index 0: the last digit counts from 1.
std::size_t index_of(std::string_view id) { return static_cast<std::size_t>(id.back() - '1'); }

// Adds the pack's experience and earnings and fills the answer's progress fields.
Opening finish(Account& account, int earnings, int experience, std::string packet) {
  Opening opening;
  opening.earnings = earnings;
  opening.packet = std::move(packet);
  // Must be read before the new progress is written to the account below, or before and after
  // would be equal.
  opening.experience_before = account.experience;
  const auto progress = catalogue::add_experience({account.level, account.experience}, experience);
  account.level = progress.level;
  account.experience = progress.experience;
  opening.level = progress.level;
  opening.experience_after = progress.experience;
  credit(account, earnings);
  // Keeps the full earnings even when the ceiling cut the credit, since double_earnings() compares
  // the player's sum with this value.
  account.last_earnings = earnings;
  account.double_available = true;
  ++account.openings;
  return opening;
}

void keep_if_stored(Opening& opening, const std::string& collection_id, int number) {
  // Cards that are not stored still appear in the packet; they are only left out of the list for
  // the collection.
  if (catalogue::is_stored(collection_id, number)) {
    opening.stored.push_back({collection_id, number});
  }
}

// Flame: the better of two draws at the same stars (the first on a tie).
catalogue::RegularDraw flame_draw(std::string_view pack_id, int stars, RandomSource& random) {
  auto first = catalogue::draw_regular_pack(pack_id, stars, random);
  auto second = catalogue::draw_regular_pack(pack_id, stars, random);
  return second.earnings > first.earnings ? second : first;
}

} // namespace

Outcome<Opening> open_regular(Account& account, const PackOffer& pack, Flame flame,
                              RandomSource& random) {
  if (account.level < pack.unlock_level) {
    return Refusal::pack_locked;
  }
  const std::int64_t price = pack.price * (flame == Flame::on ? k_flame_price_factor : 1);
  if (account.money < price) {
    return Refusal::not_enough_money;
  }
  account.money -= price;
  const int stars = account.stars.at(index_of(pack.id));
  const auto draw = flame == Flame::on ? flame_draw(pack.id, stars, random)
                                       : catalogue::draw_regular_pack(pack.id, stars, random);
  // Flame scales the price and the earnings by the same factor; the experience stays that of the
  // better draw.
  const int earnings = draw.earnings * (flame == Flame::on ? k_flame_price_factor : 1);
  Opening opening = finish(account, earnings, draw.experience, catalogue::regular_packet(draw));
  for (const int number : draw.cards) {
    keep_if_stored(opening, pack.id, number);
  }
  return opening;
}

int special_packs_available(const Account& account, int index) {
  const auto table = catalogue::special_pack_table();
  const auto& row = table[static_cast<std::size_t>(index)];
  // One pack is earned per full interval of levels: at level 23 with an interval of 5 and 3
  // already opened, 23 / 5 - 3 leaves 1. The index must be a valid row of the table.
  return account.level / row.interval - account.specials_opened.at(static_cast<std::size_t>(index));
}

Outcome<Opening> open_special(Account& account, std::string_view special_id, RandomSource& random) {
  const auto index = index_of(special_id);
  const int available = special_packs_available(account, static_cast<int>(index));
  if (available < 1) {
    return Refusal::no_special_pack;
  }
  account.specials_opened.at(index) += 1;
  const auto draw = catalogue::draw_special_pack(special_id, random);
  Opening opening =
      finish(account, draw.earnings, draw.experience, catalogue::special_packet(draw));
  // The count was taken before this opening was booked, so it includes this pack: with 2 available
  // the wave is 2.
  opening.wave = available;
  for (const auto& card : draw.cards) {
    keep_if_stored(opening, catalogue::collection_id_of_number(card.collection), card.number);
  }
  return opening;
}

int daily_packs_left(const Account& account, std::string_view today) {
  return catalogue::daily_packs_left(account.daily_day, account.daily_opened, today);
}

Outcome<Opening> open_daily(Account& account, std::string_view today, RandomSource& random) {
  if (daily_packs_left(account, today) < 1) {
    return Refusal::no_daily_pack;
  }
  // The stored count belongs to the stored day. On the same day 1 becomes 2; on a new day it
  // starts again at 1. The day must be replaced after this comparison, not before.
  account.daily_opened = account.daily_day == today ? account.daily_opened + 1 : 1;
  account.daily_day = std::string(today);
  const auto draw = catalogue::draw_daily_pack(random);
  Opening opening = finish(account, draw.earnings, draw.experience, catalogue::daily_packet(draw));
  for (const auto& card : draw.cards) {
    keep_if_stored(opening, catalogue::collection_id_of_number(card.collection), card.number);
  }
  return opening;
}

Outcome<std::int64_t> double_earnings(Account& account, std::int64_t sum) {
  // The sum must match exactly: after earnings of 120, only 120 is accepted.
  if (!account.double_available || sum != account.last_earnings) {
    return Refusal::double_refused;
  }
  // The latest earnings stay in place, so this flag alone stops a second doubling until the next
  // opening sets it again.
  account.double_available = false;
  credit(account, sum);
  return account.money;
}

} // namespace zelvane::server
