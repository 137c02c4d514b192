/*
 * Checks draw_special_pack roll by roll with scripted random values. The same rolls serve all ten
 * cards of a pack, so the first card and the last recorded range speak for the whole pack. One set
 * of cases follows a card from its rolls to its collection, band and number range, the other
 * checks the pack's rewards and packet text.
 */
#include "catalogue/pack_draw.hpp"
#include "tests/catalogue/draw_scripted_random.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zelvane::catalogue {
namespace {

using testing::ScriptedRandom;

using testing::script_special_pack;
using CardRolls = testing::SpecialCardRolls;

// A mythical card carries the special's own id as its collection, as in {902, 4}; other cards
// carry the collection they were drawn from.
struct CardCase {
  std::string special;
  CardRolls rolls;
  SpecialCard card;
  Band band;
  std::pair<int, int> asked; // [lo, hi) of the number
};

class SpecialCardTest : public ::testing::TestWithParam<CardCase> {};

TEST_P(SpecialCardTest, RollsGiveCollectionBandAndRange) {
  const auto& c = GetParam();
  auto random = script_special_pack(c.rolls);
  const auto draw = draw_special_pack(c.special, random);
  // Also shows how many rolls a card takes: one integer when mythical, two when its number range
  // is empty, otherwise three.
  EXPECT_TRUE(random.used_up());
  ASSERT_EQ(draw.cards.size(), 10U);
  EXPECT_EQ(draw.cards.front().collection, c.card.collection);
  EXPECT_EQ(draw.cards.front().number, c.card.number);
  EXPECT_EQ(draw.cards.front().band(), c.band);
  // The number is the last roll of a card, so the final range recorded is the number range of the
  // tenth card.
  EXPECT_EQ(random.ranges().back(), c.asked);
}

// The pairs around a threshold pin it down. In "901" a second integer of 9 gives an ultra and 10 a
// high, so the threshold is 10; in "905" the change comes between 69 and 70.
INSTANTIATE_TEST_SUITE_P(
    Cards, SpecialCardTest,
    ::testing::Values(
        // The sixth face counts as collection 1.
        CardCase{"901", {0.5F, {6, 98, 10000}}, {1, 10000}, Band::high, {10000, 10033}},
        CardCase{"901", {0.5F, {1, 98, 10032}}, {1, 10032}, Band::high, {10000, 10033}},
        // Ultra when the threshold is above o; the highest number of a band never comes.
        CardCase{"901", {0.5F, {3, 9, 9994}}, {3, 9994}, Band::ultra, {9990, 9995}},
        CardCase{"901", {0.5F, {3, 10, 10015}}, {3, 10015}, Band::high, {10000, 10016}},
        CardCase{"905", {0.5F, {5, 69, 9998}}, {5, 9998}, Band::ultra, {9990, 9999}},
        CardCase{"905", {0.5F, {5, 70, 10000}}, {5, 10000}, Band::high, {10000, 10036}},
        // "004" has no ultra below its highest, so the empty range gives 9990.
        CardCase{"902", {0.5F, {4, 0}}, {4, 9990}, Band::ultra, {9990, 9990}},
        // Mythical below the rate: the card is of the special's own collection, 1 to 4.
        CardCase{"902", {0.0F, {4}}, {902, 4}, Band::mythical, {1, 5}},
        CardCase{"905", {0.04F, {1}}, {905, 1}, Band::mythical, {1, 5}},
        CardCase{"905", {1.0F, {2, 98, 10000}}, {2, 10000}, Band::high, {10000, 10025}}));

// The totals are for ten equal cards: 200 makes 20 for each high, 1500 makes 150 for each ultra
// and 9990 makes 999 for each mythical.
struct PackCase {
  CardRolls rolls;
  std::string packet_start;
  int earnings;
  int experience;
};

class SpecialPackTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(SpecialPackTest, TenCardsBringTheirFixedRewards) {
  const auto& c = GetParam();
  auto random = script_special_pack(c.rolls);
  const auto draw = draw_special_pack("903", random);
  EXPECT_EQ(draw.earnings, c.earnings);
  EXPECT_EQ(draw.experience, c.experience);
  const auto packet = special_packet(draw);
  EXPECT_TRUE(packet.starts_with(c.packet_start)) << packet;
  EXPECT_EQ(packet_entries(packet).size(), 10U);
  EXPECT_TRUE(packet.ends_with('|'));
}

INSTANTIATE_TEST_SUITE_P(Packs, SpecialPackTest,
                         ::testing::Values(PackCase{{0.5F, {2, 98, 10001}}, "2*10001|", 200, 100},
                                           PackCase{{0.5F, {3, 0, 9991}}, "3*9991|", 1500, 400},
                                           PackCase{{0.0F, {3}}, "903*3|903*3|", 9990, 800}));

TEST(SpecialDraw, IdOutsideTheTableDrawsNothing) {
  for (const auto* id : {"906", "90", "", "001", "999"}) {
    // The script is empty, so any roll for a value fails the test. This also catches a call to
    // value(), which leaves no trace in the recorded ranges.
    ScriptedRandom random({});
    EXPECT_TRUE(draw_special_pack(id, random).cards.empty()) << id;
    EXPECT_TRUE(random.ranges().empty()) << id;
  }
}

} // namespace
} // namespace zelvane::catalogue
