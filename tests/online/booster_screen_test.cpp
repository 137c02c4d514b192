#include "tests/online/online_fixture.hpp"

namespace zelvane::online::testing {
namespace {

constexpr std::string_view k_stock = "003\\Dravel Crown\\p.png\\$10\\3\\1\\0.8\\1.127273|"
                                     "007\\Harrow Mire\\p.png\\$30\\12\\0.65\\0.9\\1.2|"
                                     "902-\\Lumo Pack\\p.png\\FREE\\10\\1\\1.1\\1.05|";

struct Dressing {
  const char* coll;
  Vec3 scale;
  const char* card;
};

class BoosterDressingTest : public OnlineTest, public ::testing::WithParamInterface<Dressing> {};

// The pack is sized by its record (the daily pack has none), except "007", which keeps its
// own size and card back; the halves come from the pack picture cache.
TEST_P(BoosterDressingTest, SizesThePackFromItsRecord) {
  const auto& dressing = GetParam();
  m_preferences.set_text(keys::k_stockcache, std::string(k_stock));
  m_preferences.set_text(keys::k_coll, dressing.coll);
  m_preferences.set_int(keys::k_ad_random, 9);
  cache_pack_pictures(dressing.coll);
  engine().load_screen("oldbooster");
  run_frames(1);
  EXPECT_EQ(get("booster (1)").scale(), dressing.scale);
  EXPECT_EQ(get("booster (2)").scale(), dressing.scale);
  EXPECT_EQ(get("booster (1)").picture(),
            "file://" + (m_folder / (std::string(dressing.coll) + "-0")).string());
  EXPECT_EQ(get("card").picture(), dressing.card);
  EXPECT_LT(m_preferences.get_int(keys::k_ad_random), 5);
}

INSTANTIATE_TEST_SUITE_P(Packs, BoosterDressingTest,
                         ::testing::Values(Dressing{"003", {0.8F, 1.127273F, 1.0F}, "Empty"},
                                           Dressing{"902", {1.1F, 1.05F, 1.0F}, "Empty"},
                                           Dressing{"999", {0.8F, 1.127273F, 1.0F}, "Empty"},
                                           Dressing{"007", {0.65F, 1.0F, 1.0F}, "007dos"}));

TEST_F(BoosterDressingTest, AFlameOpeningGlowsOnceAndOffersTheSameAgain) {
  m_preferences.set_text(keys::k_coll, "003");
  m_preferences.set_int(keys::k_temp_is_flame, 1);
  m_preferences.set_text(keys::k_temp_price, "$1500");
  engine().load_screen("oldbooster");
  run_frames(1);
  EXPECT_EQ(get("booster (1)").material("_Glow"), 1.2F);
  EXPECT_FALSE(get("reopeninflame").hidden());
  EXPECT_EQ(get("roiftext").text(), "Open Again in Flame ($1500)");
  EXPECT_EQ(m_preferences.get_int(keys::k_temp_is_flame), 0);
  engine().load_screen("oldbooster");
  run_frames(1);
  EXPECT_TRUE(get("reopeninflame").hidden());
}

// Without its pictures the pack keeps the screen's size and the draw keeps its value.
// The closed pack asks to be opened; the hint to reveal a card comes with the open pack.
TEST_F(BoosterDressingTest, TheRevealHintComesWithTheOpenPack) {
  engine().load_screen("oldbooster");
  run_frames(1);
  EXPECT_EQ(get("TapHint").scale().x, 0.0F);
  engine().press(get("BoosterPack"));
  EXPECT_EQ(get("TapHint").scale(), (Vec3{1.0F, 1.0F, 1.0F}));
}

TEST_F(BoosterDressingTest, AMissingPictureEndsTheDressing) {
  m_preferences.set_text(keys::k_stockcache, std::string(k_stock));
  m_preferences.set_text(keys::k_coll, "003");
  m_preferences.set_int(keys::k_ad_random, 9);
  engine().load_screen("oldbooster");
  run_frames(1);
  EXPECT_EQ(get("booster (1)").scale(), (Vec3{1.0F, 1.0F, 1.0F}));
  EXPECT_EQ(m_preferences.get_int(keys::k_ad_random), 9);
}

} // namespace
} // namespace zelvane::online::testing
