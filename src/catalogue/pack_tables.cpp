#include "catalogue/pack_tables.hpp"

namespace zelvane::catalogue {

namespace {

constexpr StarTerm per_star(int amount) { return StarTerm{amount, 1}; }

constexpr std::array k_regular_packs{
    RegularPackRow{
        "001", "001", 8, 1, 4, {16, per_star(10)}, 0, {234, per_star(10)}, 0, 35, std::nullopt},
    RegularPackRow{"002",
                   "002",
                   9,
                   2,
                   3,
                   {12, per_star(7)},
                   1,
                   {160, per_star(7)},
                   80,
                   45,
                   PackBonus{50, {20, per_star(7)}}},
    RegularPackRow{"003",
                   "003",
                   10,
                   2,
                   4,
                   {10, k_term_h},
                   5,
                   {310, k_term_h},
                   100,
                   50,
                   PackBonus{60, {20, k_term_h}}},
    RegularPackRow{"004",
                   "004",
                   12,
                   1,
                   9,
                   {28, per_star(20)},
                   0,
                   {50, per_star(20)},
                   0,
                   55,
                   PackBonus{450, {49, per_star(20)}}},
    RegularPackRow{"005",
                   "005",
                   18,
                   2,
                   6,
                   {25, k_term_f},
                   8,
                   {300, k_term_f},
                   15,
                   60,
                   PackBonus{20, {50, k_term_f}}},
    RegularPackRow{"006",
                   "006",
                   150,
                   1,
                   30,
                   {30, per_star(25)},
                   20,
                   {50000, per_star(25)},
                   0,
                   120,
                   std::nullopt},
    RegularPackRow{"007", "007", 30, 2, 8, {40, {}}, 8, {450, {}}, 0, 120, std::nullopt},
    // Any other id: free, one rare slot that earns nothing, cards of collection "001".
    RegularPackRow{"", "001", 0, 1, 0, {0, {}}, 0, {0, {}}, 0, 0, std::nullopt},
};

constexpr std::array k_special_packs{
    SpecialPackRow{"901", 5, 0.0001, 10},  SpecialPackRow{"902", 10, 0.0003, 20},
    SpecialPackRow{"903", 20, 0.0005, 35}, SpecialPackRow{"904", 50, 0.003, 40},
    SpecialPackRow{"905", 100, 0.05, 70},
};

} // namespace

std::span<const RegularPackRow> regular_pack_table() { return k_regular_packs; }

const RegularPackRow& regular_pack_row(std::string_view pack_id) {
  for (const auto& row : k_regular_packs) {
    if (!row.pack_id.empty() && row.pack_id == pack_id) {
      return row;
    }
  }
  return k_regular_packs.back();
}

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
  return {};
}

std::span<const SpecialPackRow> special_pack_table() { return k_special_packs; }

const SpecialPackRow* find_special_pack_row(std::string_view special_id) {
  for (const auto& row : k_special_packs) {
    if (row.special_id == special_id) {
      return &row;
    }
  }
  return nullptr;
}

} // namespace zelvane::catalogue
