#pragma once

#include "catalogue/card_numbers.hpp"
#include "platform/core/random_source.hpp"

#include <string>
#include <string_view>
#include <vector>

// The draws of the regular and special packs, as pure functions of the pack tables and a
// random source. The local game (LocalBasicFuncs) and the backend both draw through them, so
// that a pack has the same odds and earnings wherever it is opened.
namespace zelvane::catalogue {

// One regular pack: ten card numbers of the collection, normal cards first, then the rare
// slots in order, with the earnings and experience they bring.
struct RegularDraw {
  std::vector<int> cards;
  int earnings = 0;
  int experience = 0;
};

// Draws a regular pack of `pack_id` ("001" to "007"; any other id follows the table's
// "any other id" row) at upgrade level `stars` (0 in the local game).
RegularDraw draw_regular_pack(std::string_view pack_id, int stars, RandomSource& random);

// One card of a special pack: `collection` is 1 to 5 for a regular collection, or the special
// id itself (901 to 905) for a mythical card.
struct SpecialCard {
  int collection = 0;
  int number = 0;
  bool mythical() const { return collection >= 901; }
  // Mythical, or the ultra or high band of its number.
  Band band() const;
};

struct SpecialDraw {
  std::vector<SpecialCard> cards;
  int earnings = 0;
  int experience = 0;
};

// Draws the ten cards of special pack `special_id` ("901" to "905"). Any other id has no row
// in the special pack table and draws nothing: the result holds no cards.
SpecialDraw draw_special_pack(std::string_view special_id, RandomSource& random);

// The card packet texts: "n|n|...|" and "c*n|c*n|...|".
std::string regular_packet(const RegularDraw& draw);
std::string special_packet(const SpecialDraw& draw);

} // namespace zelvane::catalogue
