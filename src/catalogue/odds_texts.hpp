#pragma once

#include "catalogue/odds.hpp"
#include "catalogue/odds_codec.hpp"

#include <string>
#include <string_view>

// The odds panel's texts: exact figures shown rounded, never recomputed, so that what a player
// reads is what the tables (or the backend) gave.
namespace zelvane::catalogue {

// A chance in percent with at least one decimal and two significant digits of the chance or of
// the chance against, whichever is smaller ("80.0 %", "3.9 %", "0.40 %", "99.9985 %");
// exactly 0 and exactly 1 are written "0 %" and "100 %", and a chance closer to them than eight
// decimals "< 0.00000001 %" or "> 99.99999999 %".
std::string percent_text(double probability);

// The panel's title: the pack's display name, "Daily pack" for the daily pack, then " odds".
std::string odds_title(std::string_view pack_id);

// One section of the panel: one way of opening the pack.
struct OddsSectionTexts {
  // "At 2 stars", "In flame at 2 stars", "Special pack"; the daily pack, which no stars
  // change, "Three free packs a day".
  std::string heading;
  // One line per run of alike cards: "Cards 1-8: normal 100 %".
  std::string per_card;
  // One line per band the pack can hold: "At least one ultra in this pack: 0.80 %".
  std::string per_pack;
  // Price, expected earnings against it, expected experience.
  std::string value;
};

OddsSectionTexts odds_section_texts(const PackOdds& odds, OddsMode mode, int stars);

} // namespace zelvane::catalogue
