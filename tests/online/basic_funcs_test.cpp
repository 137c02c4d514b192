/*
 * Opens ordinary, special and daily packs from one screen, with the backend's answers supplied by
 * the test. A press sends a request; a readable answer is stored in the preferences and leads to
 * the reveal screen "oldbooster", while a refusal shows a message box and brings the menu back.
 * The preferences are what the two screens share. Each test therefore starts with the results of
 * an earlier pack in them, so that a refusal which overwrites anything is noticed.
 */
#include "tests/online/online_fixture.hpp"

#include "platform/engine/animator.hpp"

#include <gmock/gmock.h>

namespace zelvane::online::testing {
namespace {

// Ten cards, each closed by a "|". Both packets have ten, but their contents differ, so a check
// can tell which of them is stored.
constexpr std::string_view k_packet = "12|9991|5|40|1003|7|8|10002|9|11|";
constexpr std::string_view k_old_packet = "1|2|3|4|5|6|7|8|9|10|";

// The params value holds three fields joined by "||", written as %7C%7C in the address: the pack,
// the token and the flame flag. For "003" and "0" it starts with 003%7C%7C and ends with %7C%7C0.
std::string openpack(std::string_view pack, std::string_view flame) {
  return std::string(OnlineTest::k_base) + "center2gen?call=openpack&params=" + std::string(pack) +
         "%7C%7C" + std::string(OnlineTest::k_token) + "%7C%7C" + std::string(flame);
}

class BasicFuncsTest : public OnlineTest {
protected:
  BasicFuncsTest() {
    // What an earlier pack left for the reveal.
    m_preferences.set_text(keys::k_cardspacket, std::string(k_old_packet));
    // These values differ from what the successful answer below stores (10 cards and earnings of
    // 350), so an overwrite cannot pass unnoticed.
    m_preferences.set_int(keys::k_remains, 4);
    m_preferences.set_int(keys::k_earns, 20);
    m_preferences.set_text(keys::k_stockcache, R"(003\Dravel Crown\p.png\$10\3\1\0.8\1.127273|)");
    engine().load_screen("test_packs");
    run_frames(1);
  }
  std::string message_title() { return get("message_title_text").text(); }
  std::string canvas_state() { return get("Canvas").animator()->last_played(); }
  // A successful answer replaces all three values, so checking them together also catches an
  // answer that was stored only in part.
  void expect_old_pack_kept() {
    EXPECT_EQ(m_preferences.get_text(keys::k_cardspacket), k_old_packet);
    EXPECT_EQ(m_preferences.get_int(keys::k_remains), 4);
    EXPECT_EQ(m_preferences.get_int(keys::k_earns), 20);
  }
};

TEST_F(BasicFuncsTest, ATileOpensItsOwnPackAndStoresTheAnswerForTheReveal) {
  press("tile/Button");
  ASSERT_EQ(m_http.requests().size(), 1U);
  EXPECT_EQ(m_http.last().url, openpack("003", "0"));
  // The transition plays as soon as the tile is pressed, while the request is still waiting for
  // its answer.
  EXPECT_EQ(canvas_state(), "MenuBuyTrans");
  // The answer is split at "/" into earnings, packet and levels, and the levels at ":" into level,
  // xp and the xp afterwards: 350, the ten cards, then 4, 120 and 190. A further field at the end
  // does no harm.
  answer(200, "350/" + std::string(k_packet) + "/4:120:190:9/extra");
  EXPECT_EQ(screen_name(), "oldbooster");
  EXPECT_EQ(m_preferences.get_text(keys::k_coll), "003");
  EXPECT_EQ(m_preferences.get_int(keys::k_earns), 350);
  EXPECT_EQ(m_preferences.get_text(keys::k_cardspacket), k_packet);
  EXPECT_EQ(m_preferences.get_int(keys::k_level), 4);
  EXPECT_EQ(m_preferences.get_int(keys::k_xp), 120);
  EXPECT_EQ(m_preferences.get_int(keys::k_afterxp), 190);
  // The number of cards still to reveal comes from the new packet, which has ten, and replaces the
  // 4 left by the earlier pack.
  EXPECT_EQ(m_preferences.get_int(keys::k_remains), 10);
}

// Taps within the cooldown do nothing; after it, a tile that already asked sends nothing
// more and leaves the menu where it is.
TEST_F(BasicFuncsTest, ATileSendsOneRequestPerStartOfItsScreen) {
  press("tile/Button");
  press("tile/Button");
  EXPECT_EQ(m_http.requests().size(), 1U);
  answer(402, "MONEY_COUNT_ERROR");
  EXPECT_EQ(message_title(), "MONEY ERROR");
  EXPECT_EQ(canvas_state(), "MenuByBackTrans");
  // Six seconds are longer than the cooldown, so the press that follows is stopped by the tile's
  // own record of having asked. A refusal does not clear that record.
  run_seconds(6.0);
  press("tile/Button");
  EXPECT_EQ(m_http.requests().size(), 1U);
  EXPECT_EQ(canvas_state(), "MenuByBackTrans");
  // The spinner never comes for a tile whose request failed.
  run_seconds(1.5);
  EXPECT_TRUE(get("loadpanel").hidden());
}

TEST_F(BasicFuncsTest, TheSpinnerComesWhenTheAnswerIsLate) {
  press("tile/Button");
  // No answer is given here, and a little over a second of waiting is enough to bring the spinner
  // up.
  run_seconds(1.1);
  EXPECT_FALSE(get("loadpanel").hidden());
  EXPECT_EQ(get("loadpanel").animator()->last_played(), "loadup");
}

// One refused opening: the control pressed, the answer it gets, the words expected in the message
// box and the flame flag expected afterwards. A status of 0 stands for a request that fails
// without any answer.
struct Refusal {
  const char* name;
  const char* tile;
  int status;
  const char* body;
  const char* title;
  const char* text;
  int flame_after;
};

class RefusalTest : public BasicFuncsTest, public ::testing::WithParamInterface<Refusal> {};

// Every refusal shows its words, brings the menu back and keeps the pack before for the
// reveal; the flame flag goes with the refusals of a bought pack only.
TEST_P(RefusalTest, ShowsItsWordsAndKeepsThePackBefore) {
  const auto& refusal = GetParam();
  // The flag starts at 1 so that clearing it can be seen: the tiles must bring it to 0, and the
  // daily control must leave it at 1.
  m_preferences.set_int(keys::k_temp_is_flame, 1);
  m_preferences.set_text(keys::k_g_remains, "2");
  press(refusal.tile);
  ASSERT_EQ(m_http.requests().size(), 1U);
  // A failed connection has no status or body, so it goes in through the client's failure path,
  // and the frames let the controller notice it.
  if (refusal.status == 0) {
    m_http.fail_last("connection refused");
    run_frames(2);
  } else {
    answer(refusal.status, refusal.body);
  }
  EXPECT_EQ(screen_name(), "test_packs");
  EXPECT_EQ(message_title(), refusal.title);
  EXPECT_EQ(get("content_text").text(), refusal.text);
  EXPECT_EQ(get("MessageBox").animator()->last_played(), "mess_come");
  EXPECT_EQ(canvas_state(), "MenuByBackTrans");
  EXPECT_EQ(m_preferences.get_int(keys::k_temp_is_flame), refusal.flame_after);
  expect_old_pack_kept();
}

constexpr const char* k_money_text = "You do not have enough money to buy that.";
constexpr const char* k_unreadable = "SERVER ERROR";
constexpr const char* k_unreadable_text = "The server's answer could not be read.";

// The words depend on the control as well as on the answer. An ordinary tile shows the money text
// for 402, 403 and a lost connection alike, while a special tile reports the level for 403 and an
// unreadable answer for a lost connection. A 200 is refused when any needed part is missing or not
// a number: "350/1|2|" has no levels, and "4:1" lacks the third number. A special pack also needs
// a fourth number, its wave, so "4:1:2" is too short for it.
INSTANTIATE_TEST_SUITE_P(
    Openings, RefusalTest,
    ::testing::Values(
        Refusal{"no_money", "tile/Button", 402, "MONEY_COUNT_ERROR", "MONEY ERROR", k_money_text,
                0},
        Refusal{"below_level", "tile/Button", 403, "LEVEL ERROR", "MONEY ERROR", k_money_text, 0},
        Refusal{"backend_gone", "tile/Button", 0, "", "MONEY ERROR", k_money_text, 0},
        Refusal{"special_refused", "specialtile/Button", 403, "LEVEL ERROR", "LEVEL ERROR",
                "You can't open it.", 0},
        Refusal{"daily_used_up", "daily", 403, "DAILY ERROR", "Come Back Toworrow..",
                "You have opened the 3 DB.", 1},
        Refusal{"empty", "tile/Button", 200, "", k_unreadable, k_unreadable_text, 0},
        Refusal{"html", "tile/Button", 200, "<html>oops</html>", k_unreadable, k_unreadable_text,
                0},
        Refusal{"two_fields", "tile/Button", 200, "350/1|2|", k_unreadable, k_unreadable_text, 0},
        Refusal{"bad_earnings", "tile/Button", 200, "lots/1|2|/4:1:2", k_unreadable,
                k_unreadable_text, 0},
        Refusal{"no_packet", "tile/Button", 200, "350//4:1:2", k_unreadable, k_unreadable_text, 0},
        Refusal{"short_levels", "tile/Button", 200, "350/1|2|/4:1", k_unreadable, k_unreadable_text,
                0},
        Refusal{"bad_level", "tile/Button", 200, "350/1|2|/four:1:2", k_unreadable,
                k_unreadable_text, 0},
        Refusal{"special_without_wave", "specialtile/Button", 200, "0/3*5|/4:1:2", k_unreadable,
                k_unreadable_text, 0},
        Refusal{"special_backend_gone", "specialtile/Button", 0, "", k_unreadable,
                k_unreadable_text, 0},
        Refusal{"daily_truncated", "daily", 200, "55/3*5|1*2|/2:", k_unreadable, k_unreadable_text,
                0}),
    [](const auto& test) { return std::string(test.param.name); });

// The wave is the fourth number of the levels field, here the 2 at the end of 4:120:190:2.
TEST_F(BasicFuncsTest, ASpecialPackKeepsItsWave) {
  press("specialtile/Button");
  EXPECT_EQ(m_http.last().url, openpack("903", "0"));
  answer(200, "0/903*2|3*57|/4:120:190:2");
  EXPECT_EQ(screen_name(), "oldbooster");
  EXPECT_EQ(m_preferences.get_int(keys::k_currentwave), 2);
  EXPECT_EQ(get("reopen-Text").text(), "Open again (1)");
}

// The count of daily packs left, as stored before the press, and whether an advertisement must
// accompany the opening. The count is text because it may be empty.
struct Daily {
  const char* remains;
  bool advertised;
};

class DailyTest : public BasicFuncsTest, public ::testing::WithParamInterface<Daily> {};

// The first daily pack of the day is free; the others come with an advertisement. The pack
// is shown in every case, and a count that cannot be read loses no pack.
TEST_P(DailyTest, TheSecondAndThirdComeWithAnAdvertisement) {
  m_preferences.set_text(keys::k_g_remains, GetParam().remains);
  // Starting from 1 makes both outcomes visible: an opening with an advertisement changes the
  // value to 2, and a free one must leave it as it was.
  m_preferences.set_int(keys::k_ad_forwhat, 1);
  // The main page has one loaded at every refresh of the player state.
  load_rewarded_ad();
  press("daily");
  EXPECT_EQ(m_http.last().url,
            std::string(k_base) + "center2gen?call=openpack&params=daily%7C%7Ct0k%7C%7C0");
  answer(200, "55/3*57|6*12|1*2|/2:10:19");
  EXPECT_EQ(screen_name(), "oldbooster");
  EXPECT_EQ(m_preferences.get_int(keys::k_ad_forwhat), GetParam().advertised ? 2 : 1);
  EXPECT_EQ(m_ads.showing(), GetParam().advertised);
}

INSTANTIATE_TEST_SUITE_P(Remains, DailyTest,
                         ::testing::Values(Daily{"3", false}, Daily{"2", true}, Daily{"1", true},
                                           Daily{"", false}));

// Unlike a tile, which asks once per start of its screen, the daily control is held back by the
// cooldown alone, so a press six seconds later sends a second request.
TEST_F(BasicFuncsTest, TheDailyControlAsksAgainAfterTheCooldownEvenAfterARefusal) {
  press("daily");
  answer(403, "DAILY ERROR");
  run_seconds(6.0);
  press("daily");
  EXPECT_EQ(m_http.requests().size(), 2U);
}

// The stock record of "003" gives $10, so the menu stores and shows $100. The pack and the price
// are kept in the preferences while the player decides.
TEST_F(BasicFuncsTest, FlameShowsTenTimesThePriceAndSendsTheFlag) {
  press("tile/FlameButton");
  EXPECT_EQ(m_preferences.get_text(keys::k_nextcoll), "003");
  EXPECT_EQ(m_preferences.get_text(keys::k_temp_price), "$100");
  EXPECT_EQ(get("flame_text").text(),
            "Do you really want to buy <color=#ffaf>Dravel Crown</color> in "
            "<color=orange>Flame</color> for <color=#faff>$100</color> ?");
  EXPECT_EQ(get("flamemenu").animator()->last_played(), "opens");
  press("flameconfirm");
  EXPECT_EQ(get("flamemenu").animator()->last_played(), "closes");
  EXPECT_EQ(m_http.last().url, openpack("003", "1"));
  // The flag stays set after the request because the reveal screen reads it to make the pack glow
  // and to offer the same opening again.
  EXPECT_EQ(m_preferences.get_int(keys::k_temp_is_flame), 1);
}

// With an empty stock cache there is no record to take a price from. The pack is still noted and
// the menu still opens, but the stored $70 must not be replaced by an empty or computed value.
TEST_F(BasicFuncsTest, AFlameMenuWithoutARecordStillOpensAndKeepsThePriceBefore) {
  m_preferences.set_text(keys::k_stockcache, "");
  m_preferences.set_text(keys::k_temp_price, "$70");
  press("tile/FlameButton");
  EXPECT_EQ(m_preferences.get_text(keys::k_nextcoll), "003");
  EXPECT_EQ(m_preferences.get_text(keys::k_temp_price), "$70");
  EXPECT_EQ(get("flamemenu").animator()->last_played(), "opens");
}

} // namespace
} // namespace zelvane::online::testing
