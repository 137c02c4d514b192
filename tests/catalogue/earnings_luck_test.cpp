/*
 * Checks the distribution of what a pack earns against one built independently in the test. For
 * regular and daily packs the draw itself runs through every sequence of rolls, and for a special
 * pack the outcomes of its odds are added up. Both give a map from earnings to chance, which
 * expect_same compares with the points of opening_distribution. The remaining tests cover
 * share_below and unknown ids.
 */
#include "catalogue/daily_draw.hpp"
#include "catalogue/earnings_luck.hpp"
#include "catalogue/pack_draw.hpp"
#include "catalogue/pack_tables.hpp"
#include "tests/catalogue/enumerated_draws.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zelvane::catalogue {
namespace {

constexpr double k_exact = 1e-12;
// A million runs of 1e-6 each add up with rounding of their own.
constexpr double k_summed = 1e-9;

// Walks the points and the map side by side, so the points must ascend by earnings and hold each
// amount once, as the map does. The size check comes first because it keeps the iterator from
// running past the last point.
void expect_same(const EarningsDistribution& distribution, const std::map<int, double>& expected) {
  ASSERT_EQ(distribution.points.size(), expected.size());
  double mean = 0;
  auto point = distribution.points.begin();
  for (const auto& [earnings, chance] : expected) {
    EXPECT_EQ(point->earnings, earnings);
    EXPECT_NEAR(point->probability, chance, k_summed) << earnings;
    mean += earnings * chance;
    ++point;
  }
  EXPECT_NEAR(distribution.expected, mean, 1e-9);
}

struct RegularCase {
  std::string pack;
  int stars;
};

class RegularLuckTest : public ::testing::TestWithParam<RegularCase> {};

// Packs of one rare slot are small enough to run the draw for every roll sequence.
TEST_P(RegularLuckTest, DistributionIsWhatEveryDrawSequenceEarns) {
  const auto& c = GetParam();
  const auto brute = testing::enumerate_earnings(
      [&](RandomSource& random) { return draw_regular_pack(c.pack, c.stars, random).earnings; });
  const auto distribution = opening_distribution(c.pack, c.stars, FlameDraw::off);
  ASSERT_TRUE(distribution);
  expect_same(*distribution, brute);
  // The share changes only at amounts that occur, so these are the places where a wrong comparison
  // would show.
  for (const auto& [earnings, chance] : brute) {
    EXPECT_NEAR(distribution->share_below(earnings), testing::share_below(brute, earnings),
                k_exact);
  }
}

TEST_P(RegularLuckTest, FlameIsTheBetterOfTwoDrawsTimesTen) {
  const auto& c = GetParam();
  const auto brute = testing::enumerate_earnings(
      [&](RandomSource& random) { return draw_regular_pack(c.pack, c.stars, random).earnings; });
  // Pairs each first draw with each second one, multiplies their chances and keeps the higher
  // earnings. If 10 and 20 came at 1/2 each, 10 would win only in the pair 10 and 10, at 1/4, and
  // 20 would take the other 3/4.
  std::map<int, double> flame;
  for (const auto& [first, first_chance] : brute) {
    for (const auto& [second, second_chance] : brute) {
      flame[std::max(first, second) * k_flame_factor] += first_chance * second_chance;
    }
  }
  const auto distribution = opening_distribution(c.pack, c.stars, FlameDraw::on);
  ASSERT_TRUE(distribution);
  expect_same(*distribution, flame);
}

// The stars change the amounts earned, so the same pack is tested with and without them.
INSTANTIATE_TEST_SUITE_P(OneRareSlot, RegularLuckTest,
                         ::testing::Values(RegularCase{"001", 0}, RegularCase{"001", 4},
                                           RegularCase{"004", 0}, RegularCase{"004", 3},
                                           RegularCase{"006", 2}));

TEST(EarningsLuck, DailyPackIsWhatEveryDrawSequenceEarns) {
  const auto brute = testing::enumerate_earnings(
      [](RandomSource& random) { return draw_daily_pack(random).earnings; });
  // The flag is on while the expected side holds single draws, so a flame rule applied here would
  // fail the comparison.
  const auto distribution = opening_distribution("999", 0, FlameDraw::on);
  ASSERT_TRUE(distribution);
  // A daily pack is never bought with flame: the flag changes nothing.
  expect_same(*distribution, brute);
}

TEST(EarningsLuck, SpecialPackFollowsItsOutcomes) {
  const auto odds = special_pack_odds("903");
  ASSERT_TRUE(odds);
  // Different combinations can earn the same amount, so their chances are added up under one key.
  std::map<int, double> chances;
  for (const auto& outcome : odds->outcomes) {
    chances[outcome.earnings] += outcome.probability;
  }
  const auto distribution = opening_distribution("903", 0, FlameDraw::off);
  ASSERT_TRUE(distribution);
  expect_same(*distribution, chances);
  EXPECT_NEAR(distribution->expected, odds->expected_earnings, 1e-9);
}

struct ShareCase {
  int earnings;
  double below;
};

class ShareBelowTest : public ::testing::TestWithParam<ShareCase> {};

// A small distribution where the answers are plain: 10 at 1/2, 20 at 1/4, 50 at 1/4.
TEST_P(ShareBelowTest, CountsOnlyStrictlySmallerEarnings) {
  // The expected value fits the points: 10 * 0.5 + 20 * 0.25 + 50 * 0.25 = 22.5.
  const EarningsDistribution distribution{{{10, 0.5}, {20, 0.25}, {50, 0.25}}, 22.5};
  EXPECT_DOUBLE_EQ(distribution.share_below(GetParam().earnings), GetParam().below);
}

// An amount doesn't count itself: 20 has only the 10 below it and gives 0.5, while 21 also passes
// the 20 and gives 0.75. Above the highest amount the share is 1.
INSTANTIATE_TEST_SUITE_P(Amounts, ShareBelowTest,
                         ::testing::Values(ShareCase{0, 0}, ShareCase{10, 0}, ShareCase{15, 0.5},
                                           ShareCase{20, 0.5}, ShareCase{21, 0.75},
                                           ShareCase{50, 0.75}, ShareCase{51, 1}));

// The regular draw still deals cards for such an id, but no distribution is offered for it.
TEST(EarningsLuck, UnknownPackHasNoDistribution) {
  EXPECT_FALSE(opening_distribution("abc", 0, FlameDraw::off));
  EXPECT_FALSE(opening_distribution("", 0, FlameDraw::off));
}

} // namespace
} // namespace zelvane::catalogue
