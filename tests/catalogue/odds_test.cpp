/*
 * Checks computed pack odds against figures worked out by hand. The odds calls return a value
 * holding the chances per slot, the possible outcomes and the totals for the whole pack, and the
 * tests compare these views with each other and with the price, earnings and experience in the
 * case tables. Regular packs are covered with their stars, threshold bonuses and slot order, and
 * special packs with their mythical rates and grouped outcomes. Each test builds its own odds, so
 * the order of the tests does not matter.
 */
#include "catalogue/daily_draw.hpp"
#include "catalogue/odds.hpp"
#include "catalogue/pack_ids.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

namespace zelvane::catalogue {
namespace {

// Leaves room for rounding in sums and products of doubles near 1. The money and experience totals
// run into the hundreds and more, so they are compared with the wider 1e-9.
constexpr double k_exact = 1e-12;

// Regular packs are added at 0 and at 5 stars. An entry of any other kind than regular or special
// matches neither branch, so the daily pack comes in through its own call at the end. The id "abc"
// shows that the regular odds stay complete even for a pack that costs and pays nothing.
std::vector<PackOdds> every_pack_odds() {
  std::vector<PackOdds> all;
  for (const auto& pack : pack_id_table()) {
    if (pack.kind == PackKind::regular) {
      all.push_back(regular_pack_odds(pack.opening_id, 0));
      all.push_back(regular_pack_odds(pack.opening_id, 5));
    } else if (pack.kind == PackKind::special) {
      // The optional is dereferenced unchecked, which is valid only while every special entry of
      // the id table also has odds.
      all.push_back(*special_pack_odds(pack.opening_id));
    }
  }
  all.push_back(regular_pack_odds("abc", 0));
  all.push_back(daily_pack_odds());
  return all;
}

TEST(Odds, EveryPackHasTenSlotsAndOutcomesThatAddUpToOne) {
  for (const auto& odds : every_pack_odds()) {
    EXPECT_EQ(odds.per_slot.size(), 10U) << odds.pack_id;
    for (const auto& slot : odds.per_slot) {
      EXPECT_NEAR(std::accumulate(slot.values.begin(), slot.values.end(), 0.0), 1, k_exact)
          << odds.pack_id;
    }
    // The outcomes have to cover every possible pack exactly once; a missing or doubly counted
    // combination would move this total away from 1.
    double total = 0;
    for (const auto& outcome : odds.outcomes) {
      total += outcome.probability;
    }
    EXPECT_NEAR(total, 1, k_exact) << odds.pack_id;
  }
}

TEST(Odds, RegularRareSlotIsEightyNineteenSixAndFourTenths) {
  const auto odds = regular_pack_odds("003", 0);
  // Normal slots are compared exactly because their band is certain, with no arithmetic that could
  // round.
  for (std::size_t slot = 0; slot < 8; ++slot) {
    EXPECT_EQ(odds.per_slot.at(slot)[Band::normal], 1) << slot;
  }
  for (std::size_t slot = 8; slot < 10; ++slot) {
    EXPECT_NEAR(odds.per_slot.at(slot)[Band::sup], 0.8, k_exact);
    EXPECT_NEAR(odds.per_slot.at(slot)[Band::high], 0.196, k_exact);
    EXPECT_NEAR(odds.per_slot.at(slot)[Band::ultra], 0.004, k_exact);
  }
  // At least one is the complement of none in both rare slots: 1 - 0.996 * 0.996 = 0.007984 for an
  // ultra and 1 - 0.804 * 0.804 = 0.353584 for a high card.
  EXPECT_NEAR(odds.at_least_one[Band::ultra], 1 - 0.996 * 0.996, k_exact);
  EXPECT_NEAR(odds.at_least_one[Band::high], 1 - 0.804 * 0.804, k_exact);
  EXPECT_EQ(odds.at_least_one[Band::mythical], 0);
  EXPECT_NEAR(odds.expected_cards[Band::normal], 8, k_exact);
}

// One pack at one star count with its totals. The outcome count is 3 to the power of the rare
// slots: 3 for one slot, 9 for the two of "003".
struct ExpectationCase {
  std::string pack;
  int stars;
  int price;
  double earnings;
  double experience;
  std::size_t outcomes;
};

class RegularExpectationTest : public ::testing::TestWithParam<ExpectationCase> {};

// For "003" the cards alone average 14.18. The bonus of 60 is missed by sup+sup (0.64) and by one
// high with one sup in either order (2 * 0.1568), so it comes with chance 0.0464 and adds 2.784,
// which gives 16.964.
TEST_P(RegularExpectationTest, ExpectedEarningsAndExperienceAgainstThePrice) {
  const auto& c = GetParam();
  const auto odds = regular_pack_odds(c.pack, c.stars);
  EXPECT_EQ(odds.price, c.price);
  EXPECT_NEAR(odds.expected_earnings, c.earnings, 1e-9);
  EXPECT_NEAR(odds.expected_experience, c.experience, 1e-9);
  // The gain is negative when a pack costs more than it returns: "001" at 0 stars gives 7.272 - 8
  // = -0.728.
  EXPECT_NEAR(odds.expected_gain(), c.earnings - c.price, 1e-9);
  EXPECT_EQ(odds.outcomes.size(), c.outcomes);
}

// Worked out by hand from the pack table: p(sup) 0.8, p(high) 0.196, p(ultra) 0.004.
INSTANTIATE_TEST_SUITE_P(
    Packs, RegularExpectationTest,
    ::testing::Values(ExpectationCase{"001", 0, 8, 0.8 * 4 + 0.196 * 16 + 0.004 * 234,
                                      0.8 + 0.196 * 5 + 0.004 * 35, 3},
                      ExpectationCase{"001", 2, 8, 0.8 * 4 + 0.196 * 36 + 0.004 * 254,
                                      0.8 + 0.196 * 5 + 0.004 * 35, 3},
                      // "004": an ultra reaches the threshold 49 and gets the 450 bonus.
                      ExpectationCase{"004", 0, 12, 0.8 * 9 + 0.196 * 28 + 0.004 * 500,
                                      0.8 + 0.196 * 5 + 0.004 * 55, 3},
                      // "003": every combination but sup+sup and high+sup reaches 20 and gets 60.
                      ExpectationCase{"003", 0, 10, 16.964, 3.96, 9},
                      ExpectationCase{"abc", 0, 0, 0, 0.8 + 0.196 * 5, 3}));

TEST(Odds, SpecialCardsAreMythicalUltraOrHigh) {
  const auto odds = *special_pack_odds("901");
  const auto& card = odds.per_slot.front();
  EXPECT_NEAR(card[Band::mythical], 0.0001, k_exact);
  // Ultra and high share what the mythical chance leaves over, split 10 to 89 in 99 parts, so the
  // three chances still add up to 1.
  EXPECT_NEAR(card[Band::ultra], 0.9999 * 10 / 99, k_exact);
  EXPECT_NEAR(card[Band::high], 0.9999 * 89 / 99, k_exact);
  EXPECT_EQ(card[Band::sup], 0);
  EXPECT_EQ(odds.price, 0);
  // Ten cards, each mythical, ultra or high: one outcome per count of mythicals and ultras.
  EXPECT_EQ(odds.outcomes.size(), 66U);
}

struct SpecialCase {
  std::string special;
  double shown_percent; // the per-pack mythical chance the information panel shows
  double earnings;
};

class SpecialOddsTest : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialOddsTest, MythicalChancePerPackRoundsToTheShownRate) {
  const auto& c = GetParam();
  const auto odds = *special_pack_odds(c.special);
  const double percent = 100 * odds.at_least_one[Band::mythical];
  // The shown rates are rounded, so the tolerance is half of their last digit's step or tighter.
  // For "905", 1 - 0.95^10 is 40.13 %, within 0.5 of the shown 40.
  EXPECT_NEAR(percent, c.shown_percent, c.shown_percent < 1 ? 0.005 : 0.5) << percent;
  EXPECT_NEAR(odds.expected_earnings, c.earnings, 1e-9);
  EXPECT_NEAR(odds.expected_gain(), c.earnings, 1e-9);
}

// Expected money of ten cards with equal odds. For rate 0.05 and threshold 70 a card averages
// 49.95 + 0.95 * 111.92 = 156.27, so the pack averages about 1562.73. The divisor is 99.0 because
// an integer division would turn every threshold below 99 into 0.
double special_earnings(double rate, int threshold) {
  const double ultra = threshold / 99.0;
  return 10 * (rate * 999 + (1 - rate) * (ultra * 150 + (1 - ultra) * 20));
}

INSTANTIATE_TEST_SUITE_P(Specials, SpecialOddsTest,
                         ::testing::Values(SpecialCase{"901", 0.1, special_earnings(0.0001, 10)},
                                           SpecialCase{"902", 0.3, special_earnings(0.0003, 20)},
                                           SpecialCase{"903", 0.5, special_earnings(0.0005, 35)},
                                           SpecialCase{"904", 3, special_earnings(0.003, 40)},
                                           SpecialCase{"905", 40, special_earnings(0.05, 70)}));

// Compares the bands in order, so the caller must list them the way the outcome does. The result
// points into `odds.outcomes` and is valid only as long as `odds` lives; it is null when no
// outcome matches.
const PackOutcome* find_outcome(const PackOdds& odds, const std::vector<Band>& bands) {
  for (const auto& outcome : odds.outcomes) {
    if (outcome.bands == bands) {
      return &outcome;
    }
  }
  return nullptr;
}

TEST(Odds, SpecialOutcomeProbabilityIsMultinomial) {
  const auto odds = *special_pack_odds("905");
  const auto card = odds.per_slot.front();

  const auto* all_high = find_outcome(odds, std::vector<Band>(10, Band::high));
  ASSERT_NE(all_high, nullptr);
  EXPECT_NEAR(all_high->probability, std::pow(card[Band::high], 10), k_exact);
  EXPECT_EQ(all_high->earnings, 200);
  EXPECT_EQ(all_high->experience, 100);

  // Special outcomes are grouped by count, with the mythical listed ahead of the highs. This one
  // entry therefore stands for all ten positions the mythical could have.
  std::vector<Band> one_mythical(10, Band::high);
  one_mythical.front() = Band::mythical;
  const auto* mythical = find_outcome(odds, one_mythical);
  ASSERT_NE(mythical, nullptr);
  // One mythical and nine highs, the mythical in any of ten places.
  EXPECT_NEAR(mythical->probability, 10 * card[Band::mythical] * std::pow(card[Band::high], 9),
              k_exact);
  EXPECT_EQ(mythical->earnings, 999 + 9 * 20);
  EXPECT_EQ(mythical->experience, 80 + 9 * 10);
}

TEST(Odds, RegularOutcomeKeepsTheSlotOrder) {
  const auto odds = regular_pack_odds("003", 0);
  // Regular outcomes hold just the two rare slots, in slot order, because the slots pay
  // differently: an ultra is worth 410 in the first and 310 in the second. Merging the two orders
  // would lose that difference.
  const auto* ultra_first = find_outcome(odds, {Band::ultra, Band::sup});
  const auto* ultra_second = find_outcome(odds, {Band::sup, Band::ultra});
  ASSERT_NE(ultra_first, nullptr);
  ASSERT_NE(ultra_second, nullptr);
  EXPECT_EQ(ultra_first->earnings, 410 + 4 + 60);
  EXPECT_EQ(ultra_second->earnings, 4 + 310 + 60);
  EXPECT_NEAR(ultra_first->probability, 0.004 * 0.8, k_exact);
  const auto* two_highs = find_outcome(odds, {Band::high, Band::high});
  ASSERT_NE(two_highs, nullptr);
  // The two high cards pay 25 together, which reaches the threshold of 20 and adds the bonus of
  // 60.
  EXPECT_EQ(two_highs->earnings, 85);
}

// "906" is no special pack at all, while "003" is a real pack of another kind; both give an empty
// optional instead of odds.
TEST(Odds, UnknownSpecialHasNoOdds) {
  EXPECT_FALSE(special_pack_odds("906").has_value());
  EXPECT_FALSE(special_pack_odds("003").has_value());
}

} // namespace
} // namespace zelvane::catalogue
