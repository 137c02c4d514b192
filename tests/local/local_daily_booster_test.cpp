#include "catalogue/card_numbers.hpp"
#include "catalogue/daily_draw.hpp"
#include "catalogue/pack_ids.hpp"
#include "platform/core/random_source.hpp"
#include "state/preference_keys.hpp"
#include "tests/local/local_draw_fixture.hpp"

#include <gtest/gtest.h>

namespace zelvane::local::testing {
namespace {

class LocalDailyBoosterTest : public LocalDrawTest {};

// The local daily pack is the shared daily draw: the same seed gives the backend's packet. It
// pays its earnings and experience like any pack and files its rare cards by collection.
TEST_F(LocalDailyBoosterTest, DrawsTheSharedDailyPackAndPaysIt) {
  first_run(5.0F, 13, 0);
  SeededRandom random(3);
  const auto result = generator(random).CreateDailyBooster("2026-12-24");
  SeededRandom same(3);
  const auto draw = catalogue::draw_daily_pack(same);
  EXPECT_EQ(result, catalogue::daily_packet(draw) + " " + std::to_string(draw.earnings));
  EXPECT_EQ(preferences.get_text(keys::k_cardspacket), catalogue::daily_packet(draw));
  EXPECT_EQ(preferences.get_float(keys::k_local_money), 5.0F + static_cast<float>(draw.earnings));
  EXPECT_EQ(preferences.get_int(keys::k_afterxp), draw.experience);
  EXPECT_EQ(preferences.get_int(keys::k_remains), 10);
  int stored = 0;
  for (const auto& card : draw.cards) {
    const auto collection = catalogue::collection_id_of_number(card.collection);
    if (catalogue::is_stored(collection, card.number)) {
      ++stored;
      const auto inventory = preferences.get_text(keys::local_inventory(collection));
      EXPECT_NE(inventory.find("|" + std::to_string(card.number) + "|"), std::string::npos)
          << inventory;
    }
  }
  EXPECT_GT(stored, 0) << "the seed draws no card that is kept";
  EXPECT_TRUE(message_box.shown.empty());
}

// Three a day; the fourth is refused with the online game's words and stores nothing; the next
// day counts from one again.
TEST_F(LocalDailyBoosterTest, ThreeADayThenRefusedUntilTheNextDay) {
  first_run(5.0F, 13, 0);
  SeededRandom random(2);
  auto daily = generator(random);
  for (int pack = 1; pack <= 3; ++pack) {
    EXPECT_NE(daily.CreateDailyBooster("2026-12-24"), LocalBoosterGenerator::k_refused);
    EXPECT_EQ(LocalBoosterGenerator::daily_packs_left(preferences, "2026-12-24"), 3 - pack);
  }
  const auto packet = preferences.get_text(keys::k_cardspacket);
  const auto money = preferences.get_float(keys::k_local_money);
  EXPECT_EQ(daily.CreateDailyBooster("2026-12-24"), LocalBoosterGenerator::k_refused);
  ASSERT_EQ(message_box.shown.size(), 1U);
  EXPECT_EQ(message_box.shown[0].first, "Come Back Toworrow..");
  EXPECT_EQ(message_box.shown[0].second, "You have opened the 3 DB.");
  EXPECT_EQ(preferences.get_text(keys::k_cardspacket), packet);
  EXPECT_EQ(preferences.get_float(keys::k_local_money), money);

  EXPECT_EQ(LocalBoosterGenerator::daily_packs_left(preferences, "2026-12-25"), 3);
  EXPECT_NE(daily.CreateDailyBooster("2026-12-25"), LocalBoosterGenerator::k_refused);
  EXPECT_EQ(preferences.get_int(keys::k_local_daily_opened), 1);
  EXPECT_EQ(preferences.get_text(keys::k_local_daily_day), "2026-12-25");
}

} // namespace
} // namespace zelvane::local::testing
