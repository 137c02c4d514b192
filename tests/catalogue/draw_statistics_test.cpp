/*
 * Draws large numbers of regular and special packs from seeded sources and compares the counts
 * with the odds computed for the same ids. Packs are counted by their combination of bands, turned
 * into bins and put to a chi-square test. Further tests look at single figures that the
 * combinations don't show, such as the mean earnings, the bands of each rare slot and the
 * collections of special cards.
 */
#include "catalogue/odds.hpp"
#include "catalogue/pack_draw.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_tables.hpp"
#include "tests/catalogue/chi_square.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

// The draws against their exact odds. Every test runs from a fixed seed, so it gives the same
// verdict every time; a draw that drifts from the tables fails it.
namespace zelvane::catalogue {
namespace {

using testing::Bin;
using testing::combination_bins;
using testing::expect_fits;

constexpr std::uint64_t k_seed = 20240611;
constexpr int k_regular_packs = 100000;
// Each special pack has ten cards, so this still gives 200000 cards for the tests that count
// single cards.
constexpr int k_special_packs = 20000;

std::vector<std::string> regular_ids() {
  std::vector<std::string> ids;
  for (const auto& pack : pack_id_table()) {
    if (pack.kind == PackKind::regular) {
      ids.emplace_back(pack.opening_id);
    }
  }
  // An id outside the table still draws a pack, so its odds are checked as well.
  ids.emplace_back("abc");
  return ids;
}

std::vector<std::string> special_ids() {
  std::vector<std::string> ids;
  for (const auto& row : special_pack_table()) {
    ids.emplace_back(row.special_id);
  }
  return ids;
}

TEST(DrawStatistics, RegularCombinationsAndEarningsFollowTheExactOdds) {
  for (const auto& id : regular_ids()) {
    // A new source for each id keeps its result independent of the packs tested before it.
    SeededRandom random(k_seed);
    const auto odds = regular_pack_odds(id, 0);
    std::map<std::vector<Band>, int> counts;
    double earnings = 0;
    for (int pack = 0; pack < k_regular_packs; ++pack) {
      const auto draw = draw_regular_pack(id, 0, random);
      // The key must list the bands just as the outcomes of the odds do, or combination_bins finds
      // no match and reports the draw.
      ++counts[band_combination(draw, id)];
      earnings += draw.earnings;
    }
    expect_fits(combination_bins(odds, counts, k_regular_packs), id);
    // The mean earnings lie within five standard errors of the exact expectation.
    double variance = 0;
    // The variance is the mean squared distance from the expected earnings, weighted by
    // probability; divided by the number of packs, its root is the standard error of the mean. For
    // "abc", which earns nothing, it is 0, and the added 1e-9 keeps a small tolerance.
    for (const auto& outcome : odds.outcomes) {
      variance += outcome.probability * std::pow(outcome.earnings - odds.expected_earnings, 2);
    }
    EXPECT_NEAR(earnings / k_regular_packs, odds.expected_earnings,
                5 * std::sqrt(variance / k_regular_packs) + 1e-9)
        << id;
  }
}

// Tests the two rare slots apart from each other, which shows a slot whose odds are off even where
// the pack as a whole looks right.
TEST(DrawStatistics, EveryRegularRareSlotIsEightyNineteenSixAndFourTenths) {
  for (const auto& id : {std::string("003"), std::string("005")}) {
    SeededRandom random(k_seed + 1);
    const auto odds = regular_pack_odds(id, 0);
    std::vector<std::map<Band, int>> per_slot(2);
    for (int pack = 0; pack < k_regular_packs; ++pack) {
      const auto bands = band_combination(draw_regular_pack(id, 0, random), id);
      ASSERT_EQ(bands.size(), 2U);
      ++per_slot.at(0)[bands.at(0)];
      ++per_slot.at(1)[bands.at(1)];
    }
    for (std::size_t slot = 0; slot < 2; ++slot) {
      std::vector<Bin> bins;
      for (const Band band : {Band::sup, Band::high, Band::ultra}) {
        // The first eight cards are normal, so the rare slots sit at 8 and 9 in the odds but at 0
        // and 1 in the counts.
        bins.push_back({odds.per_slot.at(8 + slot)[band] * k_regular_packs,
                        static_cast<double>(per_slot.at(slot)[band])});
      }
      expect_fits(bins, id + " slot " + std::to_string(slot));
      const double sup_rate = per_slot.at(slot)[Band::sup] / double{k_regular_packs};
      // The standard error of a rate of 0.8 over 100000 packs is about 0.0013, so 0.01 leaves wide
      // room for chance.
      EXPECT_NEAR(sup_rate, 0.8, 0.01) << id << " slot " << slot;
    }
  }
}

TEST(DrawStatistics, SpecialCombinationsFollowTheExactOdds) {
  for (const auto& id : special_ids()) {
    SeededRandom random(k_seed + 2);
    // The id comes from the table of special packs, so its odds are taken to be present.
    const auto odds = *special_pack_odds(id);
    std::map<std::vector<Band>, int> counts;
    for (int pack = 0; pack < k_special_packs; ++pack) {
      ++counts[band_combination(draw_special_pack(id, random))];
    }
    // Combinations with a chance below 5 / 20000 = 0.00025 expect fewer than five packs, and
    // chi_square merges them into larger bins.
    expect_fits(combination_bins(odds, counts, k_special_packs), id);
  }
}

TEST(DrawStatistics, SpecialUltrasComeAtThresholdOverNinetyNineAndCollectionOneTwice) {
  for (const auto& row : special_pack_table()) {
    SeededRandom random(k_seed + 3);
    std::map<int, int> collections;
    int ultras = 0;
    int regular_cards = 0;
    for (int pack = 0; pack < k_special_packs; ++pack) {
      for (const auto& card : draw_special_pack(row.special_id, random).cards) {
        // Mythical cards have no drawn collection and no ultra roll, so the rates below are shares
        // of the remaining cards only.
        if (card.mythical()) {
          continue;
        }
        ++regular_cards;
        ++collections[card.collection];
        ultras += card.band() == Band::ultra ? 1 : 0;
      }
    }
    // The roll has 99 equally likely values, and those below the threshold give an ultra: a
    // threshold of 10 means 10 / 99, about 10.1 percent.
    const double ultra_rate = row.ultra_threshold / 99.0;
    const std::string id(row.special_id);
    expect_fits({{ultra_rate * regular_cards, static_cast<double>(ultras)},
                 {(1 - ultra_rate) * regular_cards, static_cast<double>(regular_cards - ultras)}},
                id + " ultras");
    std::vector<Bin> bins;
    for (int collection = 1; collection <= 5; ++collection) {
      // Two of the six faces, 1 and 6, lead to collection 1.
      const double share = collection == 1 ? 2.0 / 6 : 1.0 / 6;
      bins.push_back({share * regular_cards, static_cast<double>(collections[collection])});
    }
    expect_fits(bins, id + " collections");
    // The loop has looked up 1 to 5, which adds any missing key, so another size means that a
    // further collection was drawn.
    EXPECT_EQ(collections.size(), 5U) << id << ": collections 6 and 7 never come";
  }
}

} // namespace
} // namespace zelvane::catalogue
