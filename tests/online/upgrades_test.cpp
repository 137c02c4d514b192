/*
 * Follows a star purchase from the button press to the stored preference and the repainted page.
 * The fixture stores a known set of upgrades before loading the screen, and tests then deliver an
 * answer and check the money, star colours, price texts and stored text together. A good answer
 * replaces the stored text whole, while a refused or unreadable one must leave everything as it
 * was. The parser for both text forms and the offline refusal are checked separately.
 */
#include "tests/online/online_fixture.hpp"

#include "online/upgrade_lists.hpp"
#include "platform/engine/animator.hpp"

namespace zelvane::online::testing {
namespace {

constexpr Colour k_tint{0.9624978F, 1.0F, 0.3339622F, 1.0F};
// The state form: seven star counts, an underscore, then seven prices, with no money field.
constexpr std::string_view k_before = "0/0/0/0/0/0/0_100/120/150/200/300/2500/500";

class UpgradesTest : public OnlineTest {
protected:
  UpgradesTest() {
    // Must precede load_screen, so that the page starts from these lists.
    m_preferences.set_text(keys::k_g_upgrades, std::string(k_before));
    engine().load_screen("test_packs");
    run_frames(1);
  }
  bool tinted(std::string_view star) { return get(star).colour() == k_tint; }
};

TEST_F(UpgradesTest, AStarIsBoughtForItsCollectionAndShownFromTheAnswer) {
  press("upgrades");
  EXPECT_EQ(m_http.last().url, std::string(k_base) + "vrell/upgrade_v3.php?token=t0k&booster=003");
  // The answer form: stars, money and prices parted by bars. Collection 2 has one star, so its
  // star1 is tinted and star2 is not; collection 3 has three, so its star3 is tinted.
  const std::string body = "0/1/3/0/0/0/0|12345|100/240/1200/200/300/2500/500";
  answer(200, body);
  EXPECT_EQ(get("MoneyText").text(), "12 345 $");
  EXPECT_EQ(m_preferences.get_text(keys::k_g_upgrades), body);
  EXPECT_FALSE(tinted("starscount1/star1"));
  EXPECT_TRUE(tinted("starscount2/star1"));
  EXPECT_FALSE(tinted("starscount2/star2"));
  EXPECT_TRUE(tinted("starscount3/star3"));
  EXPECT_EQ(get("prize-text0").text(), "$ 100");
  // Price texts count from zero, so prize-text2 shows the third price, 1200.
  EXPECT_EQ(get("prize-text2").text(), "$ 1200");
}

struct Answer {
  const char* name;
  int status;
  const char* body;
  const char* title; // "" when no message comes
};

class UpgradeAnswerTest : public UpgradesTest, public ::testing::WithParamInterface<Answer> {};

// Refusals and answers that cannot be read change neither the stored upgrades nor the page.
TEST_P(UpgradeAnswerTest, LeavesTheUpgradesAsTheyWere) {
  press("upgrades");
  answer(GetParam().status, GetParam().body);
  EXPECT_EQ(m_preferences.get_text(keys::k_g_upgrades), k_before);
  // The money shown before the press, which a rejected answer must not touch.
  EXPECT_EQ(get("MoneyText").text(), "300 $");
  EXPECT_FALSE(tinted("starscount1/star1"));
  EXPECT_EQ(get("message_title_text").text(), GetParam().title);
}

// Only the two refusals raise a message; the other bodies are dropped silently. A count of 7 stars
// is out of range, while the parser test below accepts 6. The state form is readable as stored
// text but is no valid answer to a purchase, as it carries no money.
INSTANTIATE_TEST_SUITE_P(
    Bodies, UpgradeAnswerTest,
    ::testing::Values(Answer{"no_money", 402, "MONEY_COUNT_ERROR", "MONEY ERROR"},
                      Answer{"six_stars", 403, "MAX_UPGRADES_ERROR", "UPGRADE ERROR"},
                      Answer{"empty", 200, "", ""}, Answer{"html", 500, "<html>", ""},
                      Answer{"no_money_field", 200, "1/0/0/0/0/0/0||100/1/1/1/1/1/1", ""},
                      Answer{"short_stars", 200, "1/0/0|50|100/1/1/1/1/1/1", ""},
                      Answer{"seven_stars", 200, "7/0/0/0/0/0/0|50|1/1/1/1/1/1/1", ""},
                      Answer{"state_form", 200, "1/0/0/0/0/0/0_1/1/1/1/1/1/1", ""}),
    [](const auto& test) { return std::string(test.param.name); });

// Money is absent in the underscore form and present in the bar form, so callers must test it
// before use. Both forms give the same prices: index 1 is 2.
TEST(UpgradeListsTest, ReadsBothFormsOfTheStoredUpgrades) {
  const auto state = UpgradeLists::parse_either("0/1/2/3/4/5/6_1/2/3/4/5/6/0");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->stars.at(6), 6);
  EXPECT_EQ(state->prices.at(1), 2);
  EXPECT_FALSE(state->money);
  const auto response = UpgradeLists::parse_either("0/1/2/3/4/5/6|77|1/2/3/4/5/6/0");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->prices.at(1), 2);
  EXPECT_EQ(response->money, 77);
}

TEST_F(UpgradesTest, TheLocalGameSaysUpgradesAreOnline) {
  // Set to 1 so that the final check proves the call resets it to 0.
  m_preferences.set_int(keys::k_temp_is_flame, 1);
  engine().call(*engine().screen()->find_controller("BasicFuncs"), "ServerOnly", "2");
  EXPECT_EQ(get("message_title_text").text(), "SERVER ONLY");
  EXPECT_EQ(get("content_text").text(), "This feature is not yet available offline.");
  EXPECT_EQ(get("Canvas").animator()->last_played(), "MenuByBackTrans");
  EXPECT_EQ(m_preferences.get_int(keys::k_temp_is_flame), 0);
  EXPECT_TRUE(m_http.requests().empty());
}

} // namespace
} // namespace zelvane::online::testing
