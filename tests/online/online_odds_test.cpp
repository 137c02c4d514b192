/*
 * Checks the odds panel against an answer built by the server's own rules. The fixture computes
 * the published odds for one player, keeps them as records and also encodes them as the reply
 * body. Tests press an odds button, deliver that body or a bad one, and compare the panel's texts
 * with texts derived from the same records. Panel visibility is read from the last animation
 * played, and section visibility from the horizontal scale.
 */
#include "online_fixture.hpp"

#include "catalogue/odds_codec.hpp"
#include "catalogue/odds_texts.hpp"
#include "catalogue/pack_ids.hpp"
#include "platform/engine/animator.hpp"
#include "server/rules/published_odds.hpp"
#include "server/rules/stock.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zelvane::online::testing {
namespace {

using catalogue::OddsMode;

class OnlineOddsTest : public OnlineTest {
protected:
  OnlineOddsTest() {
    // The backend's own answer for a player with three stars in "003".
    server::Account player;
    // Stars are indexed from zero, so index 2 belongs to pack "003".
    player.stars.at(2) = 3;
    m_published = server::published_odds(server::Stock::built_in(), player);
    m_answer = catalogue::published_odds_text(m_published);
    engine().load_screen("test_odds");
    run_frames(1);
  }
  std::string text(std::string_view path) { return get(path).text(); }
  // Looks up the record for the pack and mode, derives the four expected texts from it and
  // compares them with the section's children. A missing record ends this helper only; the calling
  // test runs on.
  void expect_section(std::string_view section, std::string_view pack, OddsMode mode) {
    const auto* published = catalogue::find_published_odds(m_published, pack, mode);
    ASSERT_NE(published, nullptr);
    const auto expected =
        catalogue::odds_section_texts(published->odds, published->mode, published->stars);
    const auto path = std::string(section) + "/";
    EXPECT_EQ(text(path + "heading"), expected.heading);
    EXPECT_EQ(text(path + "cards"), expected.per_card);
    EXPECT_EQ(text(path + "pack"), expected.per_pack);
    EXPECT_EQ(text(path + "value"), expected.value);
  }

  std::vector<catalogue::PublishedOdds> m_published;
  std::string m_answer;
};

TEST_F(OnlineOddsTest, ATileShowsTheBackendsOddsForItsPackAndItsFlame) {
  press("tile/OddsButton");
  ASSERT_EQ(m_http.requests().size(), 1U);
  EXPECT_EQ(m_http.last().url,
            std::string(k_base) + "vrell/odds.php?token=" + std::string(k_token));
  answer(200, m_answer);
  expect_section("odds-normal", "003", OddsMode::normal);
  expect_section("odds-flame", "003", OddsMode::flame);
  // The literal headings pin the wording itself, because expect_section takes its expected texts
  // from shared catalogue code and would follow a change there.
  EXPECT_EQ(text("odds-normal/heading"), "At 3 stars");
  EXPECT_EQ(text("odds-flame/heading"), "In flame at 3 stars");
  EXPECT_EQ(get("odds-flame").scale().x, 1);
  EXPECT_EQ(get("oddspanel").animator()->last_played(), "openodds");
}

TEST_F(OnlineOddsTest, ASpecialTileHasNoFlameSection) {
  press("specialtile/OddsButton");
  answer(200, m_answer);
  expect_section("odds-normal", "905", OddsMode::special);
  // A horizontal scale of 0 is how a section is hidden; 1 means it is shown.
  EXPECT_EQ(get("odds-flame").scale().x, 0);
}

TEST_F(OnlineOddsTest, TheDailyStripShowsTheBackendsDailyOdds) {
  press("dailystrip/OddsButton");
  ASSERT_EQ(m_http.requests().size(), 1U);
  answer(200, m_answer);
  expect_section("odds-normal", catalogue::k_daily_pack_id, OddsMode::normal);
  EXPECT_EQ(text("odds-title"), "Daily pack odds");
  EXPECT_EQ(text("odds-normal/heading"), "Three free packs a day");
  EXPECT_EQ(get("odds-flame").scale().x, 0);
  EXPECT_EQ(get("oddspanel").animator()->last_played(), "openodds");
}

TEST_F(OnlineOddsTest, ASecondTapWhileAskingSendsNothing) {
  press("tile/OddsButton");
  press("tile/OddsButton");
  // The first request is still held here, so the second press must be dropped. Once the answer has
  // arrived a press asks again, which makes two requests in total.
  EXPECT_EQ(m_http.requests().size(), 1U);
  answer(200, m_answer);
  press("tile/OddsButton");
  EXPECT_EQ(m_http.requests().size(), 2U);
}

TEST_F(OnlineOddsTest, AnAnswerWithoutThePackLeavesThePanelShutAndSaysSo) {
  // Three ways to lack the pack: a refused status, a body that cannot be read, and a readable body
  // with an empty list. All run on one screen, so the panel must stay unplayed through the whole
  // loop.
  for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
           {401, "TOKEN_ERROR"}, {200, "not odds"}, {200, R"({"packs": []})"}}) {
    press("tile/OddsButton");
    answer(status, body);
    EXPECT_EQ(get("oddspanel").animator()->last_played(), "") << body;
    EXPECT_EQ(text("message_title_text"), "ODDS") << body;
  }
}

} // namespace
} // namespace zelvane::online::testing
