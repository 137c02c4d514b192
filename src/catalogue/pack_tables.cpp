/*
 * Holds the fixed figures of the regular and special packs and the functions that read them.
 * Callers fetch a row once, then value each rare slot with rare_slot_earnings and
 * rare_slot_experience, and pass the summed earnings to pack_bonus at the end. Special packs need
 * no row for their rewards, which special_reward gives by band alone. The tables are constants, so
 * the references, pointers and spans returned stay valid throughout.
 */
#include "catalogue/pack_tables.hpp"

namespace zelvane::catalogue {

namespace {

// The divisor of 1 leaves the amount per star whole.
constexpr StarTerm per_star(int amount) { return StarTerm{.per_star = amount, .divisor = 1}; }

// The row with the empty id must stay last, because regular_pack_row returns the last row for an
// unknown id; new packs go before it. nonultracards is the number of rare slots, and these can
// hold ultras as well. earnB, earnC and earnD are the earnings of a sup, high and ultra card; the
// two LMONE bonuses are added in the first rare slot only. An empty earnEXTRA means the pack has
// no bonus.
constexpr std::array k_regular_packs{
    RegularPackRow{.pack_id = "001",
                   .ranges_of = "001",
                   .boosterprice = 8,
                   .nonultracards = 1,
                   .earnB = 4,
                   .earnC = {.base = 16, .term = per_star(10)},
                   .LMONEbonus = 0,
                   .earnD = {.base = 234, .term = per_star(10)},
                   .LMONEULTRAbonus = 0,
                   .ultraXP = 35,
                   .earnEXTRA = std::nullopt},
    RegularPackRow{.pack_id = "002",
                   .ranges_of = "002",
                   .boosterprice = 9,
                   .nonultracards = 2,
                   .earnB = 3,
                   .earnC = {.base = 12, .term = per_star(7)},
                   .LMONEbonus = 1,
                   .earnD = {.base = 160, .term = per_star(7)},
                   .LMONEULTRAbonus = 80,
                   .ultraXP = 45,
                   .earnEXTRA =
                       PackBonus{.amount = 50, .threshold = {.base = 20, .term = per_star(7)}}},
    RegularPackRow{.pack_id = "003",
                   .ranges_of = "003",
                   .boosterprice = 10,
                   .nonultracards = 2,
                   .earnB = 4,
                   .earnC = {.base = 10, .term = k_term_h},
                   .LMONEbonus = 5,
                   .earnD = {.base = 310, .term = k_term_h},
                   .LMONEULTRAbonus = 100,
                   .ultraXP = 50,
                   .earnEXTRA =
                       PackBonus{.amount = 60, .threshold = {.base = 20, .term = k_term_h}}},
    RegularPackRow{.pack_id = "004",
                   .ranges_of = "004",
                   .boosterprice = 12,
                   .nonultracards = 1,
                   .earnB = 9,
                   .earnC = {.base = 28, .term = per_star(20)},
                   .LMONEbonus = 0,
                   .earnD = {.base = 50, .term = per_star(20)},
                   .LMONEULTRAbonus = 0,
                   .ultraXP = 55,
                   .earnEXTRA =
                       PackBonus{.amount = 450, .threshold = {.base = 49, .term = per_star(20)}}},
    RegularPackRow{.pack_id = "005",
                   .ranges_of = "005",
                   .boosterprice = 18,
                   .nonultracards = 2,
                   .earnB = 6,
                   .earnC = {.base = 25, .term = k_term_f},
                   .LMONEbonus = 8,
                   .earnD = {.base = 300, .term = k_term_f},
                   .LMONEULTRAbonus = 15,
                   .ultraXP = 60,
                   .earnEXTRA =
                       PackBonus{.amount = 20, .threshold = {.base = 50, .term = k_term_f}}},
    RegularPackRow{.pack_id = "006",
                   .ranges_of = "006",
                   .boosterprice = 150,
                   .nonultracards = 1,
                   .earnB = 30,
                   .earnC = {.base = 30, .term = per_star(25)},
                   .LMONEbonus = 20,
                   .earnD = {.base = 50000, .term = per_star(25)},
                   .LMONEULTRAbonus = 0,
                   .ultraXP = 120,
                   .earnEXTRA = std::nullopt},
    RegularPackRow{.pack_id = "007",
                   .ranges_of = "007",
                   .boosterprice = 30,
                   .nonultracards = 2,
                   .earnB = 8,
                   .earnC = {.base = 40, .term = {}},
                   .LMONEbonus = 8,
                   .earnD = {.base = 450, .term = {}},
                   .LMONEULTRAbonus = 0,
                   .ultraXP = 120,
                   .earnEXTRA = std::nullopt},
    // Any other id: free, one rare slot that earns nothing, cards of collection "001".
    RegularPackRow{.pack_id = "",
                   .ranges_of = "001",
                   .boosterprice = 0,
                   .nonultracards = 1,
                   .earnB = 0,
                   .earnC = {.base = 0, .term = {}},
                   .LMONEbonus = 0,
                   .earnD = {.base = 0, .term = {}},
                   .LMONEULTRAbonus = 0,
                   .ultraXP = 0,
                   .earnEXTRA = std::nullopt},
};

// mythical_rate is a fraction, not a percentage, and is tried for each card: at 0.05, ten cards
// hold at least one mythical in 1 - 0.95^10, about 40 % of packs. It is tried before
// ultra_threshold, which thus applies only to the cards that remain. An id here also needs an
// entry in the pack id table and card ranges for its mythical collection.
constexpr std::array k_special_packs{
    SpecialPackRow{
        .special_id = "901", .interval = 5, .mythical_rate = 0.0001, .ultra_threshold = 10},
    SpecialPackRow{
        .special_id = "902", .interval = 10, .mythical_rate = 0.0003, .ultra_threshold = 20},
    SpecialPackRow{
        .special_id = "903", .interval = 20, .mythical_rate = 0.0005, .ultra_threshold = 35},
    SpecialPackRow{
        .special_id = "904", .interval = 50, .mythical_rate = 0.003, .ultra_threshold = 40},
    SpecialPackRow{
        .special_id = "905", .interval = 100, .mythical_rate = 0.05, .ultra_threshold = 70},
};

} // namespace

// The span includes the last row with its empty id, so a caller that lists packs has to expect a
// row that is no pack.
std::span<const RegularPackRow> regular_pack_table() { return k_regular_packs; }

const RegularPackRow& regular_pack_row(std::string_view pack_id) {
  for (const auto& row : k_regular_packs) {
    // The row with the empty id is skipped here and reached only through the return below, so an
    // empty id and an unknown one end alike.
    if (!row.pack_id.empty() && row.pack_id == pack_id) {
      return row;
    }
  }
  // Callers get a usable row without a null test, but can't tell from it that the id was unknown;
  // is_regular_pack answers that.
  return k_regular_packs.back();
}

// Sup earnings depend on neither stars nor slot; high and ultra earnings depend on both. In pack
// 007, whose star term is empty, a high card earns 40 + 8 = 48 in slot 0 and 40 in slot 1.
int rare_slot_earnings(const RegularPackRow& row, int stars, int slot, Band band) {
  const bool first_slot = slot == 0;
  switch (band) {
  case Band::sup:
    return row.earnB;
  case Band::high:
    return row.earnC.at(stars) + (first_slot ? row.LMONEbonus : 0);
  case Band::ultra:
    return row.earnD.at(stars) + (first_slot ? row.LMONEULTRAbonus : 0);
  case Band::normal:
  case Band::mythical:
    break;
  }
  return 0;
}

// Only the ultra figure differs from pack to pack; stars and slot play no part in experience,
// unlike in earnings.
int rare_slot_experience(const RegularPackRow& row, Band band) {
  switch (band) {
  case Band::sup:
    return k_sup_experience;
  case Band::high:
    return k_high_experience;
  case Band::ultra:
    return row.ultraXP;
  case Band::normal:
  case Band::mythical:
    break;
  }
  return 0;
}

int pack_bonus(const RegularPackRow& row, int stars, int earnings) {
  // The presence test must come first, as the threshold can't be read from an empty optional.
  // Reaching the threshold exactly is enough. It carries the same star term as the row's earnC and
  // earnD, so stars raise both sides: in pack 004, with t for what the stars add, a high card's 28
  // + t stays below 49 + t, while an ultra's 50 + t passes it and brings 450 more.
  if (!row.earnEXTRA || earnings < row.earnEXTRA->threshold.at(stars)) {
    return 0;
  }
  return row.earnEXTRA->amount;
}

SpecialReward special_reward(Band band) {
  switch (band) {
  case Band::mythical:
    return k_special_mythical_reward;
  case Band::ultra:
    return k_special_ultra_reward;
  case Band::high:
    return k_special_high_reward;
  case Band::normal:
  case Band::sup:
    break;
  }
  // Normal and sup cards, which a special pack does not draw, get an empty reward.
  return {};
}

std::span<const SpecialPackRow> special_pack_table() { return k_special_packs; }

// Unlike regular_pack_row there is no row to fall back on: an unknown id gives null, which the
// caller has to test before use. draw_special_pack turns it into a draw without cards.
const SpecialPackRow* find_special_pack_row(std::string_view special_id) {
  for (const auto& row : k_special_packs) {
    if (row.special_id == special_id) {
      return &row;
    }
  }
  return nullptr;
}

} // namespace zelvane::catalogue
