#pragma once

#include "catalogue/odds.hpp"
#include "platform/core/random_source.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zelvane::catalogue {

// One card of a daily pack: its collection number (1 to 7) and card number.
struct DailyCard {
  int collection = 0;
  int number = 0;
};

struct DailyDraw {
  std::vector<DailyCard> cards;
  int earnings = 0;
  int experience = 0;
};

// Daily packs per calendar day in Central European time (catalogue/calendar.hpp), online and
// local alike.
inline constexpr int k_daily_packs_per_day = 3;

// The daily packs left on `today` to a player who had opened `opened` on `counted_day`.
int daily_packs_left(std::string_view counted_day, int opened, std::string_view today);

// The daily pack of both the backend and the local game (odds in server/RULES.md): seven
// normal cards and three rare slots, each card from a collection of its own.
DailyDraw draw_daily_pack(RandomSource& random);

// Every combination of bands over the three rare slots of a daily pack with its exact chance
// and earnings, from the same rolls and rewards the draw uses.
std::vector<PackOutcome> daily_pack_outcomes();

// The daily pack's odds from the same rolls and rewards: seven normal cards, three rare slots
// drawn independently, and no price, since every daily pack is given.
PackOdds daily_pack_odds();

// "c*n|" for each card, the packet form of daily and special packs.
std::string daily_packet(const DailyDraw& draw);

} // namespace zelvane::catalogue
