#pragma once

#include "platform/core/random_source.hpp"

#include <string>
#include <vector>

namespace zelvane::server {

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

// The backend's own daily pack (odds in RULES.md): seven normal cards and three rare slots,
// each card from a collection of its own.
DailyDraw draw_daily_pack(RandomSource& random);

// "c*n|" for each card, the packet form of daily and special packs.
std::string daily_packet(const DailyDraw& draw);

} // namespace zelvane::server
