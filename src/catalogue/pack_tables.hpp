#pragma once

#include "catalogue/card_numbers.hpp"

#include <array>
#include <optional>
#include <span>
#include <string_view>

// The parameters of every pack as data: the draws and the odds both read these tables, so a
// change of a price, an earning or a rate is one edit here.
namespace zelvane::catalogue {

// A term that grows with the pack's upgrade level u (its stars): floor(per_star * u / divisor).
struct StarTerm {
  int per_star = 0;
  int divisor = 1;
  constexpr int of(int stars) const { return per_star * stars / divisor; }
};

// h(u) = floor(15u / 2) and f(u) = floor(25u / 2), the halved terms of "003" and "005".
inline constexpr StarTerm k_term_h{.per_star = 15, .divisor = 2};
inline constexpr StarTerm k_term_f{.per_star = 25, .divisor = 2};
constexpr int h(int stars) { return k_term_h.of(stars); }
constexpr int f(int stars) { return k_term_f.of(stars); }

// A value with an upgrade term: base + term(u).
struct StarValue {
  int base = 0;
  StarTerm term{};
  constexpr int at(int stars) const { return base + term.of(stars); }
};

// The pack bonus: `earnEXTRA` more when a pack's earnings reach the threshold.
struct PackBonus {
  int amount = 0;
  StarValue threshold{};
};

// One row of the regular pack table. The field names are those of the generator.
struct RegularPackRow {
  std::string_view pack_id;   // empty for the row that serves any other id
  std::string_view ranges_of; // the collection whose card ranges the pack draws from
  int boosterprice = 0;       // price in money units
  int nonultracards = 1;      // number of rare slots R; the other 10 - R cards are normal
  int earnB = 0;              // a sup card
  StarValue earnC{};          // a high card
  int LMONEbonus = 0;         // extra for a high card in the first rare slot
  StarValue earnD{};          // an ultra card
  int LMONEULTRAbonus = 0;    // extra for an ultra card in the first rare slot
  int ultraXP = 0;            // experience of an ultra card
  std::optional<PackBonus> earnEXTRA{};
};

inline constexpr int k_cards_per_pack = 10;
// A flame opening costs this many times the price and pays this many times the better of two
// draws.
inline constexpr int k_flame_factor = 10;
inline constexpr int k_sup_experience = 1;
inline constexpr int k_high_experience = 5;

// A rare slot rolls x in [0, 100): above 19 it is a sup card; otherwise it rolls y in
// [0, 100), and y of 1 or less is an ultra card, anything else a high card.
struct RareSlotRolls {
  int roll_end = 100;
  int sup_above = 19;
  int ultra_at_most = 1;
};
inline constexpr RareSlotRolls k_rare_slot_rolls{};

// The rows of "001" to "007", then the row of any other id.
std::span<const RegularPackRow> regular_pack_table();
// The row of `pack_id`, or the row of any other id.
const RegularPackRow& regular_pack_row(std::string_view pack_id);

// What a rare slot brings for the band it drew (sup, high or ultra); `slot` counts from 0,
// and only slot 0 gets the first-slot extras.
int rare_slot_earnings(const RegularPackRow& row, int stars, int slot, Band band);
int rare_slot_experience(const RegularPackRow& row, Band band);
// The pack bonus that earnings of `earnings` receive (0 below the threshold or without one).
int pack_bonus(const RegularPackRow& row, int stars, int earnings);

// One row of the special pack table.
struct SpecialPackRow {
  std::string_view special_id;
  int interval = 0;         // levels per pack
  double mythical_rate = 0; // per card
  int ultra_threshold = 0;  // a non-mythical card is ultra when threshold > o, o in [0, 99)
};

inline constexpr int k_special_ultra_roll_end = 99;

// A non-mythical card of a special pack rolls m in [1, 7) for its collection; the sixth face
// counts as collection 1, so collection 1 comes twice as often and 6 and 7 never come.
inline constexpr int k_special_first_face = 1;
inline constexpr std::array<int, 6> k_special_collection_faces{1, 2, 3, 4, 5, 1};

// What one card of a special pack brings, by band.
struct SpecialReward {
  int money = 0;
  int experience = 0;
};
inline constexpr SpecialReward k_special_mythical_reward{.money = 999, .experience = 80};
inline constexpr SpecialReward k_special_ultra_reward{.money = 150, .experience = 40};
inline constexpr SpecialReward k_special_high_reward{.money = 20, .experience = 10};

// The reward of a special card of band mythical, ultra or high.
SpecialReward special_reward(Band band);

std::span<const SpecialPackRow> special_pack_table();
// Null for an id that is not one of "901" to "905".
const SpecialPackRow* find_special_pack_row(std::string_view special_id);

} // namespace zelvane::catalogue
