/*
 * Tests the two pure calculations behind the progress display: how experience turns into levels
 * and how an amount of money is written. Neither needs an engine, so both are driven by tables of
 * inputs and expected results.
 */
#include "catalogue/money_format.hpp"
#include "catalogue/progression.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace zelvane::catalogue {
namespace {

TEST(ProgressionTest, GoalGrowsByTenPerLevel) {
  // The goal is 10 x level + 20, giving 30 at level 1 and 120 at level 10.
  EXPECT_EQ(goal(1), 30);
  EXPECT_EQ(goal(2), 40);
  EXPECT_EQ(goal(10), 120);
}

struct LevelUpCase {
  LevelProgress before;
  int gained;
  LevelProgress after;
};

class LevelUpTest : public ::testing::TestWithParam<LevelUpCase> {};

TEST_P(LevelUpTest, RaisesTheLevelAtMostOnce) {
  EXPECT_EQ(add_experience(GetParam().before, GetParam().gained), GetParam().after);
}

// Reaching the goal exactly is enough to rise, and the goal is then subtracted. 29 + 120 = 149 at
// level 1 leaves 149 - 30 = 119 at level 2; that is above goal(2) = 40, but one gain never raises
// the level twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelUpTest,
    ::testing::Values(LevelUpCase{{1, 0}, 29, {1, 29}},    // one short of the goal
                      LevelUpCase{{1, 29}, 1, {2, 0}},     // exactly the goal
                      LevelUpCase{{1, 29}, 5, {2, 4}},     //
                      LevelUpCase{{1, 28}, 50, {2, 48}},   // surplus above goal(2) stays
                      LevelUpCase{{1, 29}, 120, {2, 119}}, //
                      LevelUpCase{{10, 100}, 0, {10, 100}}, LevelUpCase{{10, 119}, 1, {11, 0}}));

struct MoneyCase {
  double amount;
  const char* shown;
};

class MoneyFormatTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyFormatTest, ShowsAtLeastTwoDigitsGroupedByThree) {
  EXPECT_EQ(money_format(GetParam().amount), GetParam().shown);
}

// Rounding comes before grouping, so 999.5 becomes 1 000, and halves go up: 4.5 gives 05. The sign
// is not counted in the padding, hence -05, and -0.4 loses its sign altogether. A float cannot
// hold 16777217, so that case already arrives as 16777216.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyFormatTest,
    ::testing::Values(MoneyCase{0, "00"}, MoneyCase{5, "05"}, MoneyCase{7, "07"},
                      MoneyCase{10, "10"}, MoneyCase{99, "99"}, MoneyCase{600, "600"},
                      MoneyCase{999, "999"}, MoneyCase{1000, "1 000"}, MoneyCase{1234, "1 234"},
                      MoneyCase{99999, "99 999"}, MoneyCase{100000, "100 000"},
                      MoneyCase{1234567, "1 234 567"}, MoneyCase{4.4, "04"}, MoneyCase{4.5, "05"},
                      MoneyCase{999.5, "1 000"}, MoneyCase{-0.4, "00"}, MoneyCase{-5, "-05"},
                      MoneyCase{-1234, "-1 234"},
                      MoneyCase{static_cast<double>(16777217.0F), "16 777 216"},
                      MoneyCase{std::numeric_limits<double>::quiet_NaN(), "00"}));

} // namespace
} // namespace zelvane::catalogue
