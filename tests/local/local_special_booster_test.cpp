/*
 * Checks special packs from the level that unlocks them to the cards, money and experience they
 * leave in the store. Scripted rolls fix every card, so packet strings and sums can be compared
 * exactly. Each draw goes through CreateSpecialBooster, which answers " 0" for a refusal and
 * otherwise the packet followed by the earnings. The last suite needs no player, as it calls a
 * static function that gives the card number bounds of a collection.
 */
#include "tests/local/local_draw_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::local {
namespace {

using zelvane::testing::script_special_pack;
using zelvane::testing::ScriptedRandom;
using zelvane::testing::SpecialCardRolls;
using LocalSpecialTest = testing::LocalDrawTest;

// The float decides first: 0.5 leads to a collection card, 0.0 to a mythical, which then needs
// just its number. For a collection card the last roll is the card number, so {2, 98, 10001} comes
// out as 2*10001 and {3, 0, 9992} as 3*9992.
const SpecialCardRolls k_high_of_two{0.5F, {2, 98, 10001}};
const SpecialCardRolls k_ultra_of_three{0.5F, {3, 0, 9992}};
const SpecialCardRolls k_mythical_three{0.0F, {3}};

struct AvailabilityCase {
  std::string special;
  int level;
  int opened;
  bool available;
  int levels_to_gain; // in the refusal's body
};

class LocalSpecialAvailabilityTest : public testing::LocalDrawTest,
                                     public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(LocalSpecialAvailabilityTest, LevelOverIntervalLessOpenedMustBeOneOrMore) {
  const auto& c = GetParam();
  first_run(600, c.level, 0);
  // Has to follow first_run, which sets the opened counts of all special packs back to 0.
  preferences.set_int(keys::local_opened(c.special), c.opened);
  auto random = script_special_pack(k_high_of_two);
  const auto result = generator(random).CreateSpecialBooster(c.special);
  if (c.available) {
    EXPECT_NE(result, " 0");
    EXPECT_EQ(preferences.get_int(keys::local_opened(c.special)), c.opened + 1);
    EXPECT_TRUE(message_box.shown.empty());
    return;
  }
  EXPECT_EQ(result, " 0");
  // Stops the test here if nothing was shown, because front() on an empty vector is undefined.
  ASSERT_EQ(message_box.shown.size(), 1U);
  EXPECT_EQ(message_box.shown.front().first, "LEVEL ERROR");
  EXPECT_EQ(message_box.shown.front().second, "You can't open this pack! Come back in " +
                                                  std::to_string(c.levels_to_gain) + " level(s).");
  EXPECT_EQ(preferences.get_int(keys::local_opened(c.special)), c.opened);
  EXPECT_EQ(preferences.get_float(keys::k_local_money), 600);
  EXPECT_EQ(preferences.get_int(keys::k_local_level), c.level);
  EXPECT_EQ(preferences.get_int(keys::k_local_xp), 0);
  // The scripted cards would all go to collection 002, so a bare "|" shows that none was added.
  EXPECT_EQ(preferences.get_text(keys::local_inventory("002")), "|");
  expect_no_opening_stored();
}

// The packs come every 5, 10, 20, 50 and 100 levels, from 901 to 905. Level 7 with one 901 opened
// gives 7 / 5 = 1 in whole numbers, less 1 is 0, so it is refused; the next pack comes at level
// 10, which is 3 levels away.
INSTANTIATE_TEST_SUITE_P(
    Levels, LocalSpecialAvailabilityTest,
    ::testing::Values(
        AvailabilityCase{"901", 4, 0, false, 1}, AvailabilityCase{"901", 7, 1, false, 3},
        AvailabilityCase{"901", 10, 1, true, 0}, AvailabilityCase{"902", 12, 1, false, 8},
        // Level 100: 20, 10, 5, 2 and 1 packs, the last one still there.
        AvailabilityCase{"901", 100, 19, true, 0}, AvailabilityCase{"901", 100, 20, false, 5},
        AvailabilityCase{"902", 100, 9, true, 0}, AvailabilityCase{"902", 100, 10, false, 10},
        AvailabilityCase{"903", 100, 4, true, 0}, AvailabilityCase{"903", 100, 5, false, 20},
        AvailabilityCase{"904", 100, 1, true, 0}, AvailabilityCase{"904", 100, 2, false, 50},
        AvailabilityCase{"905", 100, 0, true, 0}, AvailabilityCase{"905", 99, 0, false, 1}));

TEST_F(LocalSpecialTest, MythicalsGoToTheMythicalStringAndOtherCardsToTheirCollection) {
  first_run(600, 10, 0);
  std::vector<SpecialCardRolls> cards(10, k_high_of_two);
  cards.at(0) = k_mythical_three;
  cards.at(1) = k_ultra_of_three;
  // The first roll is not always the collection number: this 6 comes out as collection 1 in the
  // packet below.
  cards.at(2) = {0.5F, {6, 98, 10032}};
  cards.at(3) = {0.0F, {1}};
  auto random = script_special_pack(cards);
  const auto result = generator(random).CreateSpecialBooster("902");
  // Two mythicals pay 999 each, the ultra 150 and the seven others 20 each: 1998 + 150 + 140 =
  // 2288.
  EXPECT_EQ(result, "902*3|3*9992|1*10032|902*1|2*10001|2*10001|2*10001|2*10001|2*10001|2*10001| " +
                        std::to_string(2 * 999 + 150 + 7 * 20));
  // Mythical 3 is drawn before 1, so the stored string does not follow the order of the packet.
  EXPECT_EQ(preferences.get_text(keys::k_local_mythicals), "|1|3|");
  EXPECT_EQ(preferences.get_text(keys::local_inventory("003")), "|9992|");
  EXPECT_EQ(preferences.get_text(keys::local_inventory("001")), "|10032|");
  EXPECT_EQ(preferences.get_text(keys::local_inventory("002")),
            "|10001|10001|10001|10001|10001|10001|");
  // Mythicals carry the prefix 902 in the packet, but must not end up in an inventory of that
  // name.
  EXPECT_EQ(preferences.get_text(keys::local_inventory("00902")), "");
  EXPECT_EQ(preferences.get_float(keys::k_local_money), 600 + 2 * 999 + 150 + 7 * 20);
}

struct RewardCase {
  SpecialCardRolls every_card;
  int earnings;
  int experience;
};

class LocalSpecialRewardTest : public testing::LocalDrawTest,
                               public ::testing::WithParamInterface<RewardCase> {};

TEST_P(LocalSpecialRewardTest, TenCardsPayTheirFixedRewardsForFree) {
  const auto& c = GetParam();
  first_run(0, 80, 0); // a goal of 820, above what one pack brings
  auto random = script_special_pack(c.every_card);
  generator(random).CreateSpecialBooster("901");
  EXPECT_EQ(preferences.get_int(keys::k_earns), c.earnings);
  EXPECT_EQ(preferences.get_float(keys::k_local_money), static_cast<float>(c.earnings));
  EXPECT_EQ(preferences.get_int(keys::k_afterxp), c.experience);
}

// Per card this is 20 money and 10 experience, then 150 and 40, then 999 and 80. Even ten
// mythicals bring 800 experience, below the goal of 820, so no level-up takes anything off
// k_afterxp.
INSTANTIATE_TEST_SUITE_P(Rewards, LocalSpecialRewardTest,
                         ::testing::Values(RewardCase{k_high_of_two, 200, 100},
                                           RewardCase{k_ultra_of_three, 1500, 400},
                                           RewardCase{{0.0F, {4}}, 9990, 800}));

TEST_F(LocalSpecialTest, LevelRisesOnceAndKeepsTheSurplus) {
  first_run(600, 5, 28);
  auto random = script_special_pack(k_high_of_two);
  generator(random).CreateSpecialBooster("901");
  // Level 5 needs 70: 28 + 100 leaves 58, not cut again at level 6's goal of 80.
  EXPECT_EQ(preferences.get_int(keys::k_local_level), 6);
  EXPECT_EQ(preferences.get_int(keys::k_local_xp), 58);
  // For the reveal, k_level already holds the new level while k_xp keeps the experience from
  // before the pack.
  EXPECT_EQ(preferences.get_int(keys::k_level), 6);
  EXPECT_EQ(preferences.get_int(keys::k_xp), 28);
  EXPECT_EQ(preferences.get_int(keys::k_afterxp), 58);
  EXPECT_EQ(preferences.get_int(keys::k_remains), 10);
}

TEST_F(LocalSpecialTest, IdOutsideTheSpecialTableIsRefusedAndStoresNothing) {
  // Level 100 is enough for every special pack, so the level cannot be what refuses these ids.
  first_run(600, 100, 0);
  for (const auto* id : {"906", "90", "9"}) {
    ScriptedRandom random({});
    EXPECT_EQ(generator(random).CreateSpecialBooster(id), " 0") << id;
    EXPECT_FALSE(preferences.has(keys::local_opened(id))) << id;
  }
  expect_no_opening_stored();
}

struct WaveCase {
  std::string collection;
  std::string bounds;
};

class ReturnWaveValsTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(ReturnWaveValsTest, SupHighAndHighestUltraJoinedByBars) {
  EXPECT_EQ(LocalBoosterGenerator::ReturnWaveValsFrom(GetParam().collection), GetParam().bounds);
}

// Both special collections give one number three times, while an unknown or empty collection gives
// an empty string without bars.
INSTANTIATE_TEST_SUITE_P(Collections, ReturnWaveValsTest,
                         ::testing::Values(WaveCase{"003", "1075|10016|9995"},
                                           WaveCase{"004", "1019|10013|9990"},
                                           WaveCase{"007", "1019|10008|9992"},
                                           WaveCase{"00901", "5|5|5"}, WaveCase{"00905", "5|5|5"},
                                           WaveCase{"008", ""}, WaveCase{"", ""}));

} // namespace
} // namespace zelvane::local
