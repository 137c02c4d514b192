/*
 * Runs CreateBooster on scripted draws and checks both the text it returns and what it leaves in
 * the preferences. A test sets money, level and experience with first_run, then names the rare
 * slots that the random source is to yield; the common cards come out as 1. A paid opening takes
 * off the price, adds earnings and experience, and files the cards worth keeping. A refused one
 * answers " 0" and leaves the player's values as they were.
 */
#include "tests/local/local_draw_fixture.hpp"

#include "catalogue/card_numbers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::local {
namespace {

using catalogue::Band;
using zelvane::testing::RareSlot;
using zelvane::testing::script_regular_pack;
using zelvane::testing::ScriptedRandom;
using LocalBoosterTest = testing::LocalDrawTest;

// Slots shared by the tests. In pack "001" the sup slot brings 1 experience and the high slot 5,
// which the level cases below build on.
constexpr RareSlot k_sup{Band::sup, 1003};
constexpr RareSlot k_high{Band::high, 10005};
constexpr RareSlot k_ultra{Band::ultra, 9991};

TEST_F(LocalBoosterTest, MoneyExactlyThePriceIsEnough) {
  first_run(10, 1, 0);
  auto random = script_regular_pack({k_sup, k_sup});
  // The packet ends in "|", and the number after the blank is what the pack earned. The balance is
  // therefore 10 - 10 + 8 = 8.
  EXPECT_EQ(generator(random).CreateBooster("003"), "1|1|1|1|1|1|1|1|1003|1003| 8");
  EXPECT_EQ(preferences.get_float(keys::k_local_money), 8);
  EXPECT_TRUE(message_box.shown.empty());
}

struct RefusalCase {
  std::string pack;
  float money;
};

class LocalBoosterRefusalTest : public testing::LocalDrawTest,
                                public ::testing::WithParamInterface<RefusalCase> {};

// The balance, experience, level and inventory must all read as they did before the call, and the
// player is told why in one message.
TEST_P(LocalBoosterRefusalTest, BelowThePriceNothingIsDrawnOrStored) {
  const auto& c = GetParam();
  first_run(c.money, 3, 17);
  // The script is empty because a refusal must come before the first roll; ranges() lists the
  // rolls asked for, and stays empty.
  ScriptedRandom random({});
  // An empty packet, the blank and earnings of 0: the same form as a paid pack, without cards.
  EXPECT_EQ(generator(random).CreateBooster(c.pack), " 0");
  ASSERT_EQ(message_box.shown.size(), 1U);
  EXPECT_EQ(message_box.shown.front().first, "MONEY ERROR");
  EXPECT_EQ(message_box.shown.front().second, "You do not have enough money to buy that.");
  EXPECT_TRUE(random.ranges().empty());
  EXPECT_EQ(preferences.get_float(keys::k_local_money), c.money);
  EXPECT_EQ(preferences.get_int(keys::k_local_xp), 17);
  EXPECT_EQ(preferences.get_int(keys::k_local_level), 3);
  EXPECT_EQ(preferences.get_text(keys::local_inventory(c.pack)), "|");
  expect_no_opening_stored();
}

// 9.99 is one hundredth below the price of 10 for "003", so the balance must not be rounded before
// it is compared. A negative balance is refused like any other that is too low.
INSTANTIATE_TEST_SUITE_P(Packs, LocalBoosterRefusalTest,
                         ::testing::Values(RefusalCase{"003", 9.99F}, RefusalCase{"001", 0},
                                           RefusalCase{"006", 149.5F}, RefusalCase{"007", -5}));

TEST_F(LocalBoosterTest, RefusalAfterAPackStillAnswersRefused) {
  first_run(10, 1, 0);
  auto random = script_regular_pack({k_sup, k_sup});
  // One generator makes both calls, so a packet kept from the first would show up in the second
  // answer.
  auto draws = generator(random);
  ASSERT_NE(draws.CreateBooster("003"), " 0");
  // 8 left, below the price of 10: the caller must not take the last pack for a new one.
  EXPECT_EQ(draws.CreateBooster("003"), " 0");
  EXPECT_EQ(preferences.get_float(keys::k_local_money), 8);
}

struct LevelCase {
  std::string pack;
  std::vector<RareSlot> slots;
  int level;
  int experience;
  int level_after;
  int experience_after;
};

class LocalBoosterLevelTest : public testing::LocalDrawTest,
                              public ::testing::WithParamInterface<LevelCase> {};

// The reveal needs the experience from before and after the pack, as well as the new level. With
// 28 and a gain of 5, k_xp stays 28 while k_afterxp and the stored experience become 3.
TEST_P(LocalBoosterLevelTest, GoalIsTakenOffOnceAndTheRevealGetsBothValues) {
  const auto& c = GetParam();
  first_run(600, c.level, c.experience);
  auto random = script_regular_pack(c.slots);
  generator(random).CreateBooster(c.pack);
  EXPECT_EQ(preferences.get_int(keys::k_local_level), c.level_after);
  EXPECT_EQ(preferences.get_int(keys::k_local_xp), c.experience_after);
  EXPECT_EQ(preferences.get_int(keys::k_level), c.level_after);
  EXPECT_EQ(preferences.get_int(keys::k_xp), c.experience);
  EXPECT_EQ(preferences.get_int(keys::k_afterxp), c.experience_after);
  // One for each of the ten cards in the packet.
  EXPECT_EQ(preferences.get_int(keys::k_remains), 10);
}

// The goal counts as reached when it is met exactly: 29 + 1 = 30 gives level 2 with 0 left, while
// 28 + 1 = 29 stays at level 1.
INSTANTIATE_TEST_SUITE_P(
    Levels, LocalBoosterLevelTest,
    ::testing::Values(
        // Level 1 needs 30: 28 + 5 reaches it and leaves 3.
        LevelCase{"001", {k_high}, 1, 28, 2, 3},
        // 28 + 51 leaves 49, more than the next goal of 40, and is not cut a second time.
        LevelCase{"003", {k_ultra, k_sup}, 1, 28, 2, 49}, LevelCase{"001", {k_sup}, 1, 28, 1, 29},
        LevelCase{"001", {k_sup}, 1, 29, 2, 0},
        LevelCase{"007", {k_ultra, k_ultra}, 4, 0, 5, 180}));

TEST_F(LocalBoosterTest, EarningsArePaidAfterThePriceAndLeftForTheReveal) {
  first_run(100, 1, 0);
  auto random = script_regular_pack({k_high, k_high});
  const auto result = generator(random).CreateBooster("003");
  EXPECT_EQ(result, "1|1|1|1|1|1|1|1|10005|10005| 85");
  // The price goes off and the earnings come on in the same call, which leaves 175. The reveal
  // gets the 85 and the packet under keys of their own, the packet without the earnings at its
  // end.
  EXPECT_EQ(preferences.get_float(keys::k_local_money), 100 - 10 + 85);
  EXPECT_EQ(preferences.get_int(keys::k_earns), 85);
  EXPECT_EQ(preferences.get_text(keys::k_cardspacket), "1|1|1|1|1|1|1|1|10005|10005|");
}

struct InventoryCase {
  std::string pack;
  std::vector<RareSlot> slots;
  std::string inventory;
};

class LocalBoosterInventoryTest : public testing::LocalDrawTest,
                                  public ::testing::WithParamInterface<InventoryCase> {};

// Each kept card is put in front of those already there, so 10005 drawn before 9991 is stored as
// "|9991|10005|". Lower numbers, such as 1003, appear in the packet but never reach the inventory.
TEST_P(LocalBoosterInventoryTest, CardsOfNineThousandNineHundredNinetyAndUpGoFirst) {
  const auto& c = GetParam();
  first_run(600, 1, 0);
  auto random = script_regular_pack(c.slots);
  generator(random).CreateBooster(c.pack);
  EXPECT_EQ(preferences.get_text(keys::local_inventory(c.pack)), c.inventory);
}

// 9990 is the lowest number that is kept, so it has a case of its own in two packs. An inventory
// without cards is a lone "|", not an empty text.
INSTANTIATE_TEST_SUITE_P(Inventories, LocalBoosterInventoryTest,
                         ::testing::Values(
                             InventoryCase{
                                 "003", {{Band::high, 10005}, {Band::ultra, 9991}}, "|9991|10005|"},
                             InventoryCase{"003", {k_sup, k_sup}, "|"},
                             InventoryCase{"003", {k_sup, {Band::ultra, 9990}}, "|9990|"},
                             InventoryCase{"004", {{Band::ultra, 9990}}, "|9990|"},
                             InventoryCase{"001", {{Band::sup, 1050}}, "|"}));

// The second pack must add to the string that the first one stored and not replace it: 9991 goes
// before the 10005 already there.
TEST_F(LocalBoosterTest, InventoryGrowsNewestFirstAcrossPacks) {
  first_run(600, 1, 0);
  auto first = script_regular_pack({{Band::high, 10005}});
  generator(first).CreateBooster("001");
  auto second = script_regular_pack({{Band::ultra, 9991}});
  generator(second).CreateBooster("001");
  EXPECT_EQ(preferences.get_text(keys::local_inventory("001")), "|9991|10005|");
}

// The pack opens on a balance of 0, so an unknown id has no price. It earns nothing either, yet
// its high card still brings 5 experience.
TEST_F(LocalBoosterTest, UnknownIdFollowsTheAnyOtherRowAndKeepsNoCard) {
  first_run(0, 1, 0);
  auto random = script_regular_pack({{Band::high, 10033}});
  EXPECT_EQ(generator(random).CreateBooster("abc"), "1|1|1|1|1|1|1|1|1|10033| 0");
  EXPECT_EQ(random.ranges().front(), std::make_pair(1, 76));
  EXPECT_EQ(preferences.get_int(keys::k_local_xp), 5);
  // Not even an empty inventory may be written under an unknown id.
  EXPECT_FALSE(preferences.has(keys::local_inventory("abc")));
  EXPECT_EQ(preferences.get_text(keys::local_inventory("001")), "|");
}

// The id is free text that takes part in the name of a preference. "MONEY" must leave the balance
// at 50, with no price, no earnings and no card string written over it, and the list of mythicals
// must stay empty.
TEST_F(LocalBoosterTest, IdNamingAnotherPreferenceCannotOverwriteIt) {
  first_run(50, 1, 0);
  auto random = script_regular_pack({{Band::high, 10033}});
  generator(random).CreateBooster("MONEY");
  EXPECT_EQ(preferences.get_float(keys::k_local_money), 50);
  EXPECT_EQ(preferences.get_text(keys::k_local_mythicals), "|");
}

} // namespace
} // namespace zelvane::local
