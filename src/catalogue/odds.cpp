/*
 * Computes the exact odds of regular and special packs by listing each combination of bands with
 * its chance and earnings. Both kinds first derive the chances of a single slot from the pack
 * tables, then build per_slot and outcomes from them, and last call add_pack_summaries, which
 * reads those two. The band_combination functions turn a drawn pack into the same band order the
 * outcomes use, so that a draw can be matched to its outcome.
 */
#include "catalogue/odds.hpp"

#include "catalogue/pack_tables.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zelvane::catalogue {

namespace {

// Indexed by the counter digits of regular_outcomes: 0 is sup, 1 high, 2 ultra.
constexpr std::array k_rare_bands{Band::sup, Band::high, Band::ultra};
// The same band order in which special_outcomes fills its bands; if the two differed, a drawn
// special pack would no longer match its outcome.
constexpr std::array k_special_bands{Band::mythical, Band::ultra, Band::high};

BandValues single_band(Band band) {
  BandValues values;
  values[band] = 1;
  return values;
}

// One rare slot: x in [0, roll_end) above sup_above is a sup card; otherwise y in the same
// range decides between ultra (at most ultra_at_most) and high.
BandValues rare_slot_odds() {
  const auto& rolls = k_rare_slot_rolls;
  const double roll_end = rolls.roll_end;
  // Whole rolls from 0 up to and including sup_above are not sup, which makes sup_above + 1
  // values. A limit of 24 with a roll end of 100 would give 25 / 100 = 0.25. The next line counts
  // the ultras in the same way.
  const double not_sup = (rolls.sup_above + 1) / roll_end;
  const double ultra_given_not_sup = (rolls.ultra_at_most + 1) / roll_end;
  BandValues values;
  values[Band::sup] = 1 - not_sup;
  values[Band::ultra] = not_sup * ultra_given_not_sup;
  values[Band::high] = not_sup * (1 - ultra_given_not_sup);
  return values;
}

// One special card: mythical at the pack's rate, otherwise ultra for threshold of the 99
// values of o, high for the rest.
BandValues special_card_odds(const SpecialPackRow& row) {
  // The clamp keeps the share between 0 and 1 whatever the table holds; a threshold of 33 gives 33
  // / 99, one third.
  const double ultra_given_not_mythical =
      std::clamp(row.ultra_threshold, 0, k_special_ultra_roll_end) /
      static_cast<double>(k_special_ultra_roll_end);
  BandValues values;
  values[Band::mythical] = row.mythical_rate;
  values[Band::ultra] = (1 - row.mythical_rate) * ultra_given_not_mythical;
  values[Band::high] = (1 - row.mythical_rate) * (1 - ultra_given_not_mythical);
  return values;
}

// Every sequence of bands over the rare slots, as the digits of a counter in base 3.
std::vector<PackOutcome> regular_outcomes(const RegularPackRow& row, int stars, int rare_slots,
                                          const BandValues& slot_odds) {
  std::vector<PackOutcome> outcomes;
  std::vector<std::size_t> digits(static_cast<std::size_t>(rare_slots), 0);
  while (true) {
    PackOutcome outcome;
    outcome.probability = 1;
    for (int slot = 0; slot < rare_slots; ++slot) {
      const Band band = k_rare_bands.at(digits.at(static_cast<std::size_t>(slot)));
      outcome.bands.push_back(band);
      outcome.probability *= slot_odds[band];
      // The slot index is passed on because the first rare slot has extras of its own, so sup then
      // ultra can earn something other than ultra then sup.
      outcome.earnings += rare_slot_earnings(row, stars, slot, band);
      outcome.experience += rare_slot_experience(row, band);
    }
    // The bonus is worked out from the sum of all the slots, so it has to follow the loop and be
    // added once.
    outcome.earnings += pack_bonus(row, stars, outcome.earnings);
    if (outcome.probability > 0) {
      outcomes.push_back(std::move(outcome));
    }
    std::size_t position = 0;
    // Adds one to the counter, lowest digit first, and carries past each digit that reaches 3:
    // with two slots, 2,0 becomes 0,1. A carry out of the last digit means that all combinations
    // are done. With no rare slots there are no digits, and the single outcome without bands is
    // returned.
    while (position < digits.size() && ++digits.at(position) == k_rare_bands.size()) {
      digits.at(position) = 0;
      ++position;
    }
    if (position == digits.size()) {
      return outcomes;
    }
  }
}

// The gamma function at n + 1 is n factorial, and gives 1 for 0.
double factorial(int n) { return std::tgamma(n + 1.0); }

// The ten cards are independent and alike: one outcome per count of each band (multinomial).
std::vector<PackOutcome> special_outcomes(const BandValues& card_odds) {
  std::vector<PackOutcome> outcomes;
  // The two loops fix mythicals and ultras, and highs are what remains of the ten cards, which
  // makes 66 combinations.
  for (int mythicals = 0; mythicals <= k_cards_per_pack; ++mythicals) {
    for (int ultras = 0; mythicals + ultras <= k_cards_per_pack; ++ultras) {
      const int highs = k_cards_per_pack - mythicals - ultras;
      PackOutcome outcome;
      outcome.bands.insert(outcome.bands.end(), static_cast<std::size_t>(mythicals),
                           Band::mythical);
      outcome.bands.insert(outcome.bands.end(), static_cast<std::size_t>(ultras), Band::ultra);
      outcome.bands.insert(outcome.bands.end(), static_cast<std::size_t>(highs), Band::high);
      // The factorials count the orders in which the cards can fall: one mythical and nine highs
      // have 10! / (1! * 0! * 9!) = 10. A band with chance 0 and no cards contributes a factor of
      // 1, since pow gives 1 for an exponent of 0.
      outcome.probability = factorial(k_cards_per_pack) /
                            (factorial(mythicals) * factorial(ultras) * factorial(highs)) *
                            std::pow(card_odds[Band::mythical], mythicals) *
                            std::pow(card_odds[Band::ultra], ultras) *
                            std::pow(card_odds[Band::high], highs);
      for (const Band band : outcome.bands) {
        outcome.earnings += special_reward(band).money;
        outcome.experience += special_reward(band).experience;
      }
      if (outcome.probability > 0) {
        outcomes.push_back(std::move(outcome));
      }
    }
  }
  return outcomes;
}

// The clamp keeps both this count and the rest of the pack from going negative. The odds and
// band_combination share it, so they agree on which slots are rare.
int rare_slot_count(const RegularPackRow& row) {
  return std::clamp(row.nonultracards, 0, k_cards_per_pack);
}

} // namespace

// Adds to the totals already in odds, so it must run once on an object whose summaries are still
// zero. Three slots with an ultra chance of 0.03 give 0.09 expected ultras and 1 - 0.97 * 0.97 *
// 0.97 = 0.087327 for at least one.
void add_pack_summaries(PackOdds& odds) {
  // The slots being independent, "none of a band" is the product over the slots.
  BandValues none_of;
  none_of.values.fill(1);
  for (const auto& slot : odds.per_slot) {
    for (std::size_t band = 0; band < k_band_count; ++band) {
      odds.expected_cards.values.at(band) += slot.values.at(band);
      none_of.values.at(band) *= 1 - slot.values.at(band);
    }
  }
  for (std::size_t band = 0; band < k_band_count; ++band) {
    odds.at_least_one.values.at(band) = 1 - none_of.values.at(band);
  }
  for (const auto& outcome : odds.outcomes) {
    odds.expected_earnings += outcome.probability * outcome.earnings;
    odds.expected_experience += outcome.probability * outcome.experience;
  }
}

PackOdds regular_pack_odds(std::string_view pack_id, int stars) {
  const auto& row = regular_pack_row(pack_id);
  const int rare_slots = rare_slot_count(row);
  const auto slot_odds = rare_slot_odds();

  PackOdds odds;
  odds.pack_id = pack_id;
  odds.price = row.boosterprice;
  // Normal slots come first and rare ones last, which is the order band_combination relies on when
  // it reads the rare cards from the end.
  odds.per_slot.assign(static_cast<std::size_t>(k_cards_per_pack - rare_slots),
                       single_band(Band::normal));
  odds.per_slot.insert(odds.per_slot.end(), static_cast<std::size_t>(rare_slots), slot_odds);
  odds.outcomes = regular_outcomes(row, stars, rare_slots, slot_odds);
  add_pack_summaries(odds);
  return odds;
}

std::optional<PackOdds> special_pack_odds(std::string_view special_id) {
  const auto* row = find_special_pack_row(special_id);
  if (row == nullptr) {
    return std::nullopt;
  }
  const auto card_odds = special_card_odds(*row);

  PackOdds odds;
  odds.pack_id = special_id;
  // price is left at 0, so expected_gain equals the expected earnings here.
  odds.per_slot.assign(static_cast<std::size_t>(k_cards_per_pack), card_odds);
  odds.outcomes = special_outcomes(card_odds);
  add_pack_summaries(odds);
  return odds;
}

std::vector<Band> band_combination(const RegularDraw& draw, std::string_view pack_id) {
  const auto& row = regular_pack_row(pack_id);
  // A draw with fewer cards than rare slots is read whole; without the limit the start below would
  // fall before the first card.
  const auto rare_slots =
      std::min(static_cast<std::size_t>(rare_slot_count(row)), draw.cards.size());
  std::vector<Band> bands;
  for (auto card = draw.cards.end() - static_cast<std::ptrdiff_t>(rare_slots);
       card != draw.cards.end(); ++card) {
    bands.push_back(band_of(row.ranges_of, *card));
  }
  return bands;
}

std::vector<Band> band_combination(const SpecialDraw& draw) {
  std::vector<Band> bands;
  // Going through the bands outside and the cards inside groups the cards by band, whatever order
  // they were drawn in.
  for (const Band band : k_special_bands) {
    for (const auto& card : draw.cards) {
      if (card.band() == band) {
        bands.push_back(band);
      }
    }
  }
  return bands;
}

} // namespace zelvane::catalogue
