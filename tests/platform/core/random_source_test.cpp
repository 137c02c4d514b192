/*
 * Checks the bounds of seeded integer and float draws, and that equal seeds give equal sequences.
 */
#include "platform/core/random_source.hpp"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(SeededRandomTest, RangesIncludeTheLowerBoundAndExcludeTheUpperOne) {
  SeededRandom random(7);
  bool saw_lo = false;
  bool saw_top = false;
  // Four values are possible, 3 to 6, so 2000 draws leave ample room to meet both ends, and the
  // fixed seed makes the outcome repeatable.
  for (int i = 0; i < 2000; ++i) {
    const int drawn = random.range(3, 7);
    ASSERT_GE(drawn, 3);
    ASSERT_LT(drawn, 7);
    saw_lo = saw_lo || drawn == 3;
    saw_top = saw_top || drawn == 6;
  }
  EXPECT_TRUE(saw_lo);
  EXPECT_TRUE(saw_top);
}

TEST(SeededRandomTest, AnEmptyRangeGivesItsLowerBound) {
  SeededRandom random(1);
  EXPECT_EQ(random.range(9990, 9990), 9990);
  // A reversed range counts as empty and also gives its first argument.
  EXPECT_EQ(random.range(5, 2), 5);
}

TEST(SeededRandomTest, FloatsStayInTheClosedUnitRangeAndTheSameSeedReplays) {
  SeededRandom first(42);
  SeededRandom second(42);
  for (int i = 0; i < 1000; ++i) {
    const float drawn = first.value();
    ASSERT_GE(drawn, 0.0F);
    ASSERT_LE(drawn, 1.0F);
    ASSERT_EQ(drawn, second.value());
  }
}

} // namespace
} // namespace zelvane
