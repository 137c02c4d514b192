/*
 * Tests the collected percentage that the main page shows on its pack tiles. A test stores a pack
 * list and some kept figures, loads the page, answers the player's state through a fake HTTP
 * layer, then looks at which collection's cards are requested and what the tile says. Requests
 * come one at a time, so a test must answer the last one and run frames before it can expect the
 * next. The kept figures decide what is asked: a tile that has one shows it and sends nothing.
 */
#include "main_page_fixture.hpp"

#include "online/opening_response.hpp"
#include "platform/engine/animator.hpp"
#include "state/preference_keys.hpp"
#include "tests/support/canvas_box.hpp"

#include <vector>

namespace zelvane::menus::testing {
namespace {

// Level 20 unlocks every regular pack of the list; the special pack has no tile of this list.
constexpr std::string_view k_state = "300|20|7|Guest123456789|0;8/0;9/0;10/0;12/0;18/0;150/0;30|3|"
                                     "0/0/0/0/0";
// Four entries but three collections to ask for: 901 never appears in the expected requests.
constexpr std::string_view k_three_packs = "001\\Velmora Rise\\http://p/001.png\\8 $\\1|"
                                           "002\\Quorin Flux\\http://p/002.png\\9 $\\1|"
                                           "003\\Dravel Crown\\http://p/003.png\\10 $\\3|"
                                           "901-\\Zibo Pack\\http://p/901.png\\FREE\\5|";
// The largest last field is the 20 of "006", which the fixture's level 20 just reaches, so all
// seven collections can be asked for.
constexpr std::string_view k_every_pack = "001\\a\\p\\8 $\\1|002\\b\\p\\9 $\\1|003\\c\\p\\10 $\\3|"
                                          "004\\d\\p\\12 $\\5|005\\e\\p\\18 $\\8|"
                                          "006\\f\\p\\150 $\\20|007\\g\\p\\30 $\\12|";
// Two copies of one ultra and one high of "001", whose 40 rare cards make that 5 %.
constexpr std::string_view k_cards_of_001 = "9991+2|10004+1|9991+3";

class TileCompletionTest : public MainPageTest {
protected:
  TileCompletionTest() {
    m_credentials.set_text(keys::k_token, "tok");
    m_preferences.set_int(keys::k_g_level, 20);
  }

  // The page visited and the player's state answered.
  void visit(std::string_view stock) {
    m_preferences.set_text(keys::k_stockcache, std::string(stock));
    load_main_page();
    m_seen = m_http.requests().size();
    answer_getdata(200, std::string(k_state));
  }
  // The collection of the cards request sent last, when one was sent since the last look.
  std::string asked() {
    if (m_http.requests().size() == m_seen) {
      return {};
    }
    m_seen = m_http.requests().size();
    const auto& url = m_http.last().url;
    const std::string prefix = std::string(k_cloud) + "center2gen?call=getcards&params=";
    EXPECT_EQ(url.substr(0, prefix.size()), prefix);
    // The six characters are an encoded "|" followed by the token the constructor stored.
    EXPECT_EQ(url.substr(url.size() - 6), "%7Ctok");
    return url.substr(prefix.size(), 3);
  }
  std::string tile_text(std::size_t tile) {
    return get("PackTiles").children().at(tile)->find("completion")->text();
  }

  std::size_t m_seen = 0;
};

TEST_F(TileCompletionTest, AsksOneCollectionAtATimeOnceTheStateCameAndShowsEachFigure) {
  // Loads the page by hand instead of through visit(), because the checks below fall between the
  // load and the state's answer.
  m_preferences.set_int(keys::online_owned("002"), 5);
  m_preferences.set_text(keys::k_stockcache, std::string(k_three_packs));
  load_main_page();
  // Nothing but the player's state until its answer; the kept figure shows at once.
  ASSERT_EQ(m_http.requests().size(), 1U);
  EXPECT_EQ(tile_text(1), "17 % collected");
  m_seen = 1;
  answer_getdata(200, std::string(k_state));

  EXPECT_EQ(asked(), "001");
  // "003" also lacks a figure, yet it has to wait until "001" is answered.
  EXPECT_EQ(asked(), "");
  EXPECT_EQ(tile_text(0), "");
  m_http.answer_last(200, std::string(k_cards_of_001));
  run_frames(2);
  EXPECT_EQ(tile_text(0), "5 % collected");
  // The three entries name two different cards, as 9991 is listed twice: 2 of 40 gives 5 %.
  EXPECT_EQ(m_preferences.get_int(keys::online_owned("001")), 2);
  // "002" has its figure already.
  EXPECT_EQ(asked(), "003");
  // An empty body with status 200 is a valid answer for a player without cards, so it yields 0 %
  // and not a blank tile.
  m_http.answer_last(200, "");
  run_frames(2);
  EXPECT_EQ(tile_text(2), "0 % collected");
  EXPECT_EQ(asked(), "");
  EXPECT_EQ(tile_text(1), "17 % collected");
}

// Failures come in two kinds. No answer or an error status ends the asking for this visit, while
// an unusable body with status 200 only skips its own collection. Neither kind stores a figure,
// shows a message or leaves the page.
TEST_F(TileCompletionTest, AFailedAnswerLeavesTheTileBlankAndALaterVisitAsksAgain) {
  struct Case {
    std::string what;
    int status;
    std::string body;
    // Whether the next collection is still asked for in the same visit.
    bool goes_on;
  };
  const std::vector<Case> cases{
      {"no answer", 0, "", false},
      {"a server error", 500, std::string(k_cards_of_001), false},
      {"a refusal", 401, "TOKEN_ERROR", false},
      {"an HTML page", 200, "<html>502</html>", true},
      {"an entry without multiplier", 200, "9991|10004+1", true},
      {"an oversized answer", 200, std::string(70000, '7') + "+1", true},
  };
  for (const auto& [what, status, body, goes_on] : cases) {
    SCOPED_TRACE(what);
    // The previous pass ended by storing a figure for "001", so it is removed again. With "003"
    // filled in, "002" is the only collection that can follow.
    m_preferences.remove(keys::online_owned("001"));
    m_preferences.remove(keys::online_owned("002"));
    m_preferences.set_int(keys::online_owned("003"), 1);
    visit(k_three_packs);
    ASSERT_EQ(asked(), "001");
    if (status == 0) {
      m_http.fail_last("connection refused");
    } else {
      m_http.answer_last(status, body);
    }
    run_frames(2);
    EXPECT_EQ(tile_text(0), "");
    EXPECT_FALSE(m_preferences.has(keys::online_owned("001")));
    EXPECT_EQ(screen().name(), "menu1.1");
    EXPECT_EQ(get("MessageBox").animator()->last_played(), "");
    EXPECT_EQ(asked(), goes_on ? "002" : "");

    visit(k_three_packs);
    EXPECT_EQ(asked(), "001");
    m_http.answer_last(200, std::string(k_cards_of_001));
    run_frames(2);
    EXPECT_EQ(tile_text(0), "5 % collected");
  }
}

TEST_F(TileCompletionTest, AStateThatCouldNotBeHadAsksForNoCards) {
  m_preferences.set_text(keys::k_stockcache, std::string(k_three_packs));
  load_main_page();
  answer_getdata(503, "busy");
  run_seconds(1.0);
  // The one request is that for the player's state.
  EXPECT_EQ(m_http.requests().size(), 1U);
}

TEST_F(TileCompletionTest, ALogoutForgetsTheFiguresSoTheNextPlayerGetsItsOwn) {
  for (const auto* collection : {"001", "002", "003"}) {
    // Every tile has a figure, so the first visit has nothing to ask; 4 of 40 shows as 10 %.
    m_preferences.set_int(keys::online_owned(collection), 4);
  }
  visit(k_three_packs);
  EXPECT_EQ(asked(), "");
  EXPECT_EQ(tile_text(0), "10 % collected");
  press("Logout");
  run_frames(1);
  ASSERT_EQ(screen().name(), "welcome");

  // The second visit needs a token again, since asked() expects the URL to end in it.
  m_credentials.set_text(keys::k_token, "tok");
  visit(k_three_packs);
  EXPECT_EQ(tile_text(0), "");
  EXPECT_EQ(asked(), "001");
}

TEST_F(TileCompletionTest, AFigureKeepsApartFromItsTilesNameAndControls) {
  // All 40 cards give "100 % collected", the longest text a figure can have, and so the tightest
  // fit.
  m_preferences.set_int(keys::online_owned("001"), 40);
  m_preferences.set_text(keys::k_stockcache, std::string(k_three_packs));
  load_main_page();
  auto& tile = *get("PackTiles").children().at(0);
  const auto& figure = *tile.find("completion");
  ASSERT_EQ(figure.text(), "100 % collected");
  for (const auto* part : {"textcontainer", "OddsButton", "FlameButton", "Button"}) {
    EXPECT_FALSE(zelvane::testing::canvas_box(figure).overlaps(
        zelvane::testing::canvas_box(*tile.find(part))))
        << part;
  }
}

// Storing an opening drops the kept figure of each collection that gained a rare card, and the
// next visit asks for exactly those. Plain numbers belong to the opened collection, while
// "6*10003" names its own, here "006". Numbers such as 1004 or 1012 are not rare and leave the
// figure alone.
TEST_F(TileCompletionTest, AnOpeningMakesStaleExactlyTheCollectionsItAddedRareCardsTo) {
  struct Case {
    std::string what;
    std::string opened; // COLL when the answer came
    std::string packet;
    std::vector<std::string> reasked;
  };
  const std::vector<Case> cases{
      {"a regular pack with a high", "003", "12|9991|5|40|1003|7|8|10002|9|11|", {"003"}},
      {"a regular pack of normal and sup cards", "004", "1|2|3|4|5|6|7|8|1009|1012|", {}},
      {"a daily pack",
       "999",
       "1*3|5*20|2*40|7*9|6*1|1*7|4*2|3*1004|6*10003|2*9992|",
       {"002", "006"}},
      {"a special pack",
       "901",
       "901*1|901*3|3*10002|1*9990|7*10001|2*1001|901*2|5*10010|"
       "4*10004|3*10003|",
       {"001", "003", "004", "005", "007"}},
  };
  for (const auto& [what, opened, packet, expected] : cases) {
    SCOPED_TRACE(what);
    for (const auto* collection : {"001", "002", "003", "004", "005", "006", "007"}) {
      // Each collection starts with a figure, so any request seen later is due to the opening
      // alone.
      m_preferences.set_int(keys::online_owned(collection), 1);
    }
    // Has to be set before store(), because a regular packet does not say which collection its
    // cards belong to.
    m_preferences.set_text(keys::k_coll, opened);
    const auto response = online::OpeningResponse::parse("40/" + packet + "/4:1:9:3",
                                                         online::OpeningResponse::Wave::expected);
    ASSERT_TRUE(response.has_value());
    response->store(m_preferences);

    visit(k_every_pack);
    std::vector<std::string> asked_now;
    for (auto collection = asked(); !collection.empty(); collection = asked()) {
      asked_now.push_back(collection);
      // A usable answer is needed to reach the next collection; the loop ends when no new request
      // follows.
      m_http.answer_last(200, "9991+1");
      run_frames(2);
    }
    // In the order of the tiles.
    EXPECT_EQ(asked_now, expected);
  }
}

} // namespace
} // namespace zelvane::menus::testing
