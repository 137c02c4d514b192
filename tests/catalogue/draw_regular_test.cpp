/*
 * Drives draw_regular_pack with scripted rolls, so that the test chooses the band of each rare
 * slot, and checks what comes out. script_pack turns a list of bands into the rolls that lead to
 * them, and the random source answers from that script while it records each range it is asked
 * for. The earnings cases look at the rewards of the pack, the range cases at the recorded ranges,
 * and the last tests at the order of the cards and the packet text.
 */
#include "catalogue/pack_draw.hpp"
#include "catalogue/pack_tables.hpp"
#include "tests/catalogue/draw_scripted_random.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zelvane::catalogue {
namespace {

using testing::ScriptedRandom;

// The lowest number of a band lies inside its range in whichever collection is drawn, so one
// script fits all packs. Any band other than sup and high gives the first ultra.
int first_number(Band band) {
  return band == Band::sup ? k_first_sup : band == Band::high ? k_first_high : k_first_ultra;
}

// Takes one band for each rare slot of the pack, in draw order; the other cards up to ten are
// scripted as normal ones. {H, S} becomes eight times 1, then 19, 2, 10000 for the high and 20,
// 1000 for the sup. With a wrong number of bands the script no longer lines up with the draw.
ScriptedRandom script_pack(const std::vector<Band>& bands) {
  std::vector<testing::RareSlot> slots;
  slots.reserve(bands.size());
  for (const Band band : bands) {
    slots.push_back({band, first_number(band)});
  }
  return testing::script_regular_pack(slots);
}

// The order of slots matters, because the first slot can earn an extra that the second doesn't.
struct EarningsCase {
  std::string pack;
  int stars;
  std::vector<Band> slots;
  int earnings;
  int experience;
};

class RegularEarningsTest : public ::testing::TestWithParam<EarningsCase> {};

TEST_P(RegularEarningsTest, SlotsAndBonusAddUp) {
  const auto& c = GetParam();
  auto random = script_pack(c.slots);
  const auto draw = draw_regular_pack(c.pack, c.stars, random);
  // A roll left over would mean that the draw took another path than the one scripted.
  EXPECT_TRUE(random.used_up());
  ASSERT_EQ(draw.cards.size(), 10U);
  EXPECT_EQ(draw.earnings, c.earnings);
  EXPECT_EQ(draw.experience, c.experience);
}

constexpr auto S = Band::sup;
constexpr auto H = Band::high;
constexpr auto U = Band::ultra;

// In "003" a high earns 15 in the first slot and 10 in the second, so {H, H} makes 25 and, with
// the bonus of 60, 85. With one star {H, S} earns 26 and still gets no bonus, as the threshold has
// risen too. Experience is 1 for a sup and 5 for a high, while an ultra's depends on the pack: 35
// in "001", 50 in "003", 120 in "007".
INSTANTIATE_TEST_SUITE_P(
    Packs, RegularEarningsTest,
    ::testing::Values(
        // "003": 8 and 19 stay below the threshold 20; 25 gets the bonus 60.
        EarningsCase{"003", 0, {S, S}, 8, 2}, EarningsCase{"003", 0, {H, S}, 19, 6},
        EarningsCase{"003", 0, {H, H}, 85, 10},
        // The ultra extra belongs to the first slot only.
        EarningsCase{"003", 0, {S, U}, 4 + 310 + 60, 51},
        EarningsCase{"003", 0, {U, S}, 410 + 4 + 60, 51}, EarningsCase{"001", 0, {U}, 234, 35},
        EarningsCase{"001", 0, {H}, 16, 5}, EarningsCase{"002", 0, {H, S}, 16, 6},
        EarningsCase{"002", 0, {H, H}, 75, 10}, EarningsCase{"004", 0, {H}, 28, 5},
        EarningsCase{"004", 0, {U}, 500, 55}, EarningsCase{"005", 0, {H, S}, 39, 6},
        EarningsCase{"005", 0, {H, H}, 78, 10},
        // "006" and "007" never get a pack bonus.
        EarningsCase{"006", 0, {U}, 50000, 120}, EarningsCase{"006", 0, {H}, 50, 5},
        EarningsCase{"007", 0, {H, H}, 88, 10}, EarningsCase{"007", 0, {U, U}, 900, 240},
        // Any other id: one slot that earns nothing but still brings experience.
        EarningsCase{"abc", 0, {H}, 0, 5}, EarningsCase{"", 0, {U}, 0, 0},
        // Upgrade stars raise the high and ultra earnings and the thresholds alike.
        EarningsCase{"003", 1, {H, S}, 10 + 7 + 5 + 4, 6},
        EarningsCase{"003", 1, {H, H}, 17 + 5 + 17 + 60, 10},
        EarningsCase{"003", 3, {H, S}, 10 + 22 + 5 + 4, 6},
        EarningsCase{"005", 1, {H, H}, 37 + 8 + 37 + 20, 10},
        EarningsCase{"004", 2, {U}, 90 + 450, 55}, EarningsCase{"004", 2, {H}, 68, 5},
        EarningsCase{"002", 1, {H, S}, 20 + 3, 6}));

struct RangeCase {
  std::string pack;
  Band band;
  std::pair<int, int> asked; // [lo, hi) of the rare card's number
  int normal_end;            // normal cards come from [1, normal_end)
};

class RegularRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Regular packs reach the highest number of every band.
TEST_P(RegularRangeTest, NumberComesFromTheBandUpToItsHighest) {
  const auto& c = GetParam();
  const auto& row = regular_pack_row(c.pack);
  // Fills every rare slot with the band under test, so that the last range asked for is the one of
  // that band's number, whether the pack has one rare slot or two.
  std::vector<Band> slots(static_cast<std::size_t>(row.nonultracards), c.band);
  auto random = script_pack(slots);
  const auto draw = draw_regular_pack(c.pack, 0, random);
  const auto& ranges = random.ranges();
  // front() and back() below need at least one recorded range.
  ASSERT_FALSE(ranges.empty());
  EXPECT_EQ(ranges.front(), std::make_pair(1, c.normal_end));
  EXPECT_EQ(ranges.back(), c.asked);
  // The script answers with the first number of the band, which is also the lower end of the
  // range.
  EXPECT_EQ(draw.cards.back(), c.asked.first);
}

// The upper ends are exclusive: {9990, 9991} leaves only 9990, and {10000, 10017} reaches 10016.
INSTANTIATE_TEST_SUITE_P(Bands, RegularRangeTest,
                         ::testing::Values(RangeCase{"004", U, {9990, 9991}, 52},
                                           RangeCase{"006", U, {9990, 9991}, 62},
                                           RangeCase{"005", U, {9990, 10000}, 100},
                                           RangeCase{"003", U, {9990, 9996}, 119},
                                           RangeCase{"003", H, {10000, 10017}, 119},
                                           RangeCase{"003", S, {1000, 1076}, 119},
                                           RangeCase{"007", H, {10000, 10009}, 66},
                                           // Any other id draws from collection "001".
                                           RangeCase{"zzz", H, {10000, 10034}, 76}));

TEST(RegularDraw, NormalCardsComeFirstFromTheirOwnRange) {
  auto random = script_pack({H, S});
  const auto draw = draw_regular_pack("003", 0, random);
  const auto& ranges = random.ranges();
  // The first eight ranges belong to the normal cards, one roll for each. The rare slots roll
  // after them, and they also record the ranges of their band rolls.
  for (std::size_t card = 0; card < 8; ++card) {
    EXPECT_EQ(ranges.at(card), std::make_pair(1, 119)) << card;
  }
  EXPECT_EQ(regular_packet(draw), "1|1|1|1|1|1|1|1|10000|1000|");
}

TEST(RegularDraw, PackOneHasNineNormalCardsAndOneRareSlot) {
  auto random = script_pack({S});
  const auto draw = draw_regular_pack("001", 0, random);
  // Index 8 is the ninth card, which is still a normal one in this pack.
  EXPECT_EQ(random.ranges().at(8), std::make_pair(1, 76));
  EXPECT_EQ(regular_packet(draw), "1|1|1|1|1|1|1|1|1|1000|");
}

} // namespace
} // namespace zelvane::catalogue
