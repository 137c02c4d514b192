/*
 * Drives the main page through its start, the getdata request it sends and the answer the test
 * gives by hand. Tests first write preferences and credentials, then load the page, since it reads
 * them as it starts, and then answer the held request. The checks look both at the elements on the
 * page and at the preferences, because a good answer must change the two together and a bad one
 * neither. Pack tiles come from the stored pack list and are locked by the stored level, so a new
 * level has to reach them too.
 */
#include "main_page_fixture.hpp"

#include "catalogue/parts/pack_image_cache.hpp"
#include "platform/engine/animator.hpp"
#include "state/preference_keys.hpp"

#include <fstream>
#include <vector>

namespace zelvane::menus::testing {
namespace {

// Seven fields joined by bars, as the page expects them. state_body(300, 3) starts with
// "300|3|7|Guest123456789|" and ends with "|3|0/0/0/0/0"; the 7 is stored as the experience and
// the fourth field as the user name.
std::string state_body(int money, int level, std::string_view remains = "3",
                       std::string_view opened = "0/0/0/0/0") {
  return std::to_string(money) + "|" + std::to_string(level) + "|7|Guest123456789|" +
         "0;8/0;9/0;10/0;12/0;18/0;150/0;30|" + std::string(remains) + "|" + std::string(opened);
}

// Every record kind the boot may store: packs, a special pack's and a booster screen's
// pictures, a news record and an empty record.
constexpr std::string_view k_stock = "001\\Velmora Rise\\http://p/001.png\\8 $\\1\\0.69\\0.8\\1|"
                                     "901-\\Zibo Pack\\http://p/901.png\\\\0\\1|"
                                     "003\\Dravel Crown\\http://p/003.png\\10 $\\5\\1|"
                                     "002\\Quorin Flux\\http://p/002.png\\9 $\\3\\0.69|"
                                     "001-0\\x\\http://p/001-0.png\\\\0\\1|"
                                     "news-1\\News\\http://p/n.png\\Hello\\0\\1||";

class MainPageTiles : public MainPageTest {};

TEST_F(MainPageTiles, FollowThePackListWithLockedTilesAboveTheLevelAndNoneForDashedIds) {
  m_preferences.set_text(keys::k_stockcache, std::string(k_stock));
  // Level 3 is exactly what pack 002 asks for, so the test also shows that reaching the level is
  // enough. Pack 003 asks for 5 and stays locked.
  m_preferences.set_int(keys::k_g_level, 3);
  load_main_page();

  const auto& tiles = get("PackTiles").children();
  // The records 901-, 001-0 and news-1 have a dash in their id and the last record is empty, which
  // leaves three. Tiles keep the order of the list, so 003 stands before 002.
  ASSERT_EQ(tiles.size(), 3U);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"packtile", "001"}, {"lockedpacktile", "003"}, {"packtile", "002"}};
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(tiles[i]->name(), expected[i].first);
    EXPECT_EQ(tiles[i]->find("booster_number")->text(), expected[i].second);
  }
  EXPECT_EQ(tiles[1]->find("boostercontainer/barriere/locktext")->text(),
            "UNLOCK AT <color=#faff>LEVEL 5</color>");
  EXPECT_EQ(tiles[0]->find("booster_text")->text(), "Velmora Rise");
  EXPECT_EQ(tiles[2]->find("Button/bao-text")->text(), "9 $");
  // Each tile below the one before, and the list as tall as the tiles and the daily area.
  EXPECT_LT(tiles[1]->position().y, tiles[0]->position().y);
  EXPECT_LT(tiles[2]->position().y, tiles[1]->position().y);
  // Three tiles at 255 each and 380 more make 1145.
  EXPECT_FLOAT_EQ(get("flexing").size().y, 3 * (250.0F + 5.0F) + 380.0F);
  EXPECT_TRUE(logged(LogLevel::debug, "pack added name:Dravel Crown"));
}

TEST_F(MainPageTiles, ShowThePackPicturesTheBootKept) {
  m_preferences.set_text(keys::k_stockcache, std::string(k_stock));
  m_preferences.set_int(keys::k_g_level, 3);
  const catalogue::PackImageCache cache(m_folder);
  // The cache keeps a picture in the folder under the pack's bare number, which is why the next
  // line can spoil 003 by writing a file of that name. Pack 002 gets no file at all.
  ASSERT_TRUE(cache.save("001", Picture{1, 1, {9, 8, 7, 255}}));
  std::ofstream(m_folder / "003") << "not a picture";
  load_main_page();

  const auto& tiles = get("PackTiles").children();
  ASSERT_EQ(tiles.size(), 3U);
  const auto& kept = *tiles[0]->find("boosterimg");
  EXPECT_EQ(kept.picture(), "file://" + (m_folder / "001").string());
  // The scale comes from the sixth field of the record of 001.
  EXPECT_FLOAT_EQ(kept.scale().x, 0.69F);
  // A broken file and a missing one leave the layout's picture.
  EXPECT_EQ(tiles[1]->find("boosterimg")->picture(), "Empty");
  EXPECT_EQ(tiles[2]->find("boosterimg")->picture(), "Empty");
  // The lines are taken from the log once, and all three checks below search that one list.
  const auto lines = m_log->take();
  const auto has = [&lines](LogLevel level, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
      return line.level == level && line.text == text;
    });
  };
  EXPECT_TRUE(has(LogLevel::error, "Failed to load image from storage: 003"));
  // A missing file leaves this line as well as an error naming its pack, while the broken file is
  // reported by the error.
  EXPECT_TRUE(has(LogLevel::debug, "File not found."));
  EXPECT_TRUE(has(LogLevel::error, "Failed to load image from storage: 002"));
}

TEST_F(MainPageTiles, AreBuiltAgainForALevelTheRefreshChanged) {
  // A first start knows no level yet, which locks every pack until the backend's level comes.
  m_preferences.set_text(keys::k_stockcache, std::string(k_stock));
  load_main_page();
  const auto names = [this] {
    std::vector<std::string> tiles;
    for (const auto& tile : get("PackTiles").children()) {
      tiles.push_back(tile->name());
    }
    return tiles;
  };
  EXPECT_EQ(names(),
            (std::vector<std::string>{"lockedpacktile", "lockedpacktile", "lockedpacktile"}));

  // Level 3 opens 001 and 002 but not 003, so two of the three tiles must change kind without the
  // page being loaded again.
  answer_getdata(200, state_body(300, 3));
  EXPECT_EQ(names(), (std::vector<std::string>{"packtile", "lockedpacktile", "packtile"}));
  // Still the height for three tiles: had the new tiles been added to the old ones, six would give
  // 1910.
  EXPECT_FLOAT_EQ(get("flexing").size().y, 3 * (250.0F + 5.0F) + 380.0F);
  // Half of a tile's 250, so the first new tile starts at the top of the list again and not below
  // the old ones.
  EXPECT_FLOAT_EQ(get("PackTiles").children()[0]->position().y, -125.0F);
}

TEST_F(MainPageTest, AFirstStartShows300AndCountsUpToTheBackendsMoney) {
  m_credentials.set_text(keys::k_token, "abc");
  load_main_page();
  // With no money stored, the page starts from 300 and writes that amount to the preferences
  // before any answer has come.
  EXPECT_EQ(get("MoneyText").text(), "300 $");
  EXPECT_FLOAT_EQ(m_preferences.get_float(keys::k_money), 300.0F);
  EXPECT_EQ(m_http.last().url, std::string(k_cloud) + "center2gen?call=getdata&params=abc");

  answer_getdata(200, state_body(1234, 4));
  // Half a second in, the figure must be on its way, equal to neither end. After another 0.6
  // seconds it must have arrived, so the count takes about a second at most. Thousands are set
  // apart by a space.
  run_seconds(0.5);
  const auto halfway = get("MoneyText").text();
  EXPECT_NE(halfway, "300 $");
  EXPECT_NE(halfway, "1 234 $");
  run_seconds(0.6);
  EXPECT_EQ(get("MoneyText").text(), "1 234 $");
  EXPECT_FLOAT_EQ(m_preferences.get_float(keys::k_money), 1234.0F);
  EXPECT_EQ(m_preferences.get_int(keys::k_g_level), 4);
  EXPECT_EQ(m_preferences.get_int(keys::k_g_xp), 7);
  EXPECT_EQ(m_preferences.get_text(keys::k_g_username), "Guest123456789");
  EXPECT_EQ(get("levelText").text(), "Level 4");
}

TEST_F(MainPageTest, TheDailyAreaShowsThePacksLeft) {
  struct Case {
    std::string remains;
    std::string text;
    std::vector<bool> visible;
  };
  // The pictures go from the left as packs are used: with one pack left only daily3 is visible.
  // The text names an ad for one or two packs left, but a count for none and for all three.
  const std::vector<Case> cases{{"0", "OPEN (0/3)", {false, false, false}},
                                {"1", "OPEN (AD)", {false, false, true}},
                                {"2", "OPEN (AD)", {false, true, true}},
                                {"3", "OPEN (3/3)", {true, true, true}}};
  for (const auto& [remains, text, visible] : cases) {
    SCOPED_TRACE("G:remains " + remains);
    // Each case loads the page anew, as the page sends getdata at its start and every request is
    // answered once.
    load_main_page();
    answer_getdata(200, state_body(10, 1, remains));
    EXPECT_EQ(m_preferences.get_text(keys::k_g_remains), remains);
    EXPECT_EQ(get("daily-text").text(), text);
    for (std::size_t slot = 0; slot < visible.size(); ++slot) {
      EXPECT_EQ(!get("daily" + std::to_string(slot + 1)).hidden(), visible[slot]) << slot + 1;
    }
    EXPECT_TRUE(logged(LogLevel::debug, "Loading Rew. Ad: Interstitial_iOS"));
  }
}

TEST_F(MainPageTest, TheServerUpdatePanelOpensOnceForTokensWithABar) {
  struct Case {
    std::string token;
    std::string already;
    bool opens;
  };
  // The panel needs both a bar in the token and no "read" mark; the second and third cases each
  // lack one of the two.
  const std::vector<Case> cases{
      {"moved|42", "", true}, {"moved|42", "read", false}, {"plain42", "", false}};
  for (const auto& [token, already, opens] : cases) {
    SCOPED_TRACE(::testing::Message() << token << " " << already);
    m_credentials.set_text(keys::k_token, token);
    m_preferences.set_text(keys::k_update_server, already);
    load_main_page();
    // The special pack counts arrive as negative numbers here, and the panel shows them without
    // the sign: -2 becomes "x2" and 0 stays "x0".
    answer_getdata(200, state_body(10, 1, "3", "-2/0/-3/0/-1"));
    // Empty text means that no animation has been played since this load.
    EXPECT_EQ(get("newservermenu").animator()->last_played(), opens ? "open" : "");
    // Only opening the panel writes the mark; in the other cases the stored value stays as it was.
    EXPECT_EQ(m_preferences.get_text(keys::k_update_server), opens ? "read" : already);
    if (opens) {
      const std::vector<std::string> counts{"x2", "x0", "x3", "x0", "x1"};
      for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(get("btext0" + std::to_string(i + 1)).text(), counts[i]);
      }
      EXPECT_TRUE(logged(LogLevel::debug, "[ NewServerManager] >> -2 0"));
      press("UpdateClose");
      EXPECT_EQ(get("newservermenu").animator()->last_played(), "close");
    }
  }
  // Shown once: the next visit of the moved account shows nothing.
  m_credentials.set_text(keys::k_token, "moved|42");
  // Without the mark the first of the two loads opens the panel and stores "read" again, which is
  // what keeps the second one quiet.
  m_preferences.remove(keys::k_update_server);
  load_main_page();
  answer_getdata(200, state_body(10, 1));
  EXPECT_EQ(get("newservermenu").animator()->last_played(), "open");
  load_main_page();
  answer_getdata(200, state_body(10, 1));
  EXPECT_EQ(get("newservermenu").animator()->last_played(), "");
}

TEST_F(MainPageTest, ABrokenAnswerLeavesTheStoredStateAndThePageAsTheyWere) {
  struct Case {
    std::string what;
    int status;
    std::string body;
  };
  // Most bodies differ from a good answer in one respect. Cutting at 20 characters leaves
  // "500|2|7|Guest1234567", four fields in place of seven. 99999999999 is above 2147483647, the
  // most 32 signed bits hold, and 7 daily packs are more than the three there can be. The body of
  // the server error is sound, so there the status alone must refuse it.
  const std::vector<Case> cases{
      {"empty", 200, ""},
      {"an HTML error page", 200, "<html><body>502 Bad Gateway</body></html>"},
      {"too few fields", 200, "500|2|7|Guest1"},
      {"too many fields", 200, state_body(500, 2) + "|extra"},
      {"truncated", 200, state_body(500, 2).substr(0, 20)},
      {"money not a number", 200, "lots|2|7|Guest1|u|3|0/0/0/0/0"},
      {"money past 32 bits", 200, "99999999999|2|7|Guest1|u|3|0/0/0/0/0"},
      {"daily packs out of range", 200, "500|2|7|Guest1|u|7|0/0/0/0/0"},
      {"special packs not five numbers", 200, "500|2|7|Guest1|u|3|0/0/x"},
      {"oversized", 200, std::string(1 << 20, '9')},
      {"a refusal", 401, "TOKEN_ERROR"},
      {"a server error", 500, state_body(500, 2)},
  };
  for (const auto& [what, status, body] : cases) {
    SCOPED_TRACE(what);
    // The stored values are set again for every case and differ from those in the bodies: money
    // 123 against 500, level 6 against 2, experience 11 against 7. A field taken over from a
    // refused answer would therefore show.
    m_preferences.set_float(keys::k_money, 123.0F);
    m_preferences.set_int(keys::k_g_level, 6);
    m_preferences.set_int(keys::k_g_xp, 11);
    m_preferences.set_text(keys::k_g_username, "Before");
    m_preferences.set_text(keys::k_g_remains, "2");
    m_preferences.set_text(keys::k_g_opened, "1/0/0/0/0");
    load_main_page();
    answer_getdata(status, body);
    // Longer than the count-up takes, so that money wrongly accepted would have reached the text
    // by now.
    run_seconds(1.2);
    // Even a refused token keeps the player on this page.
    EXPECT_EQ(screen().name(), "menu1.1");
    EXPECT_EQ(get("MoneyText").text(), "123 $");
    EXPECT_EQ(get("levelText").text(), "Level 6");
    EXPECT_FLOAT_EQ(m_preferences.get_float(keys::k_money), 123.0F);
    EXPECT_EQ(m_preferences.get_int(keys::k_g_level), 6);
    EXPECT_EQ(m_preferences.get_int(keys::k_g_xp), 11);
    EXPECT_EQ(m_preferences.get_text(keys::k_g_username), "Before");
    EXPECT_EQ(m_preferences.get_text(keys::k_g_remains), "2");
    EXPECT_EQ(m_preferences.get_text(keys::k_g_opened), "1/0/0/0/0");
  }
}

TEST_F(MainPageTest, TheFirstVisitTutorialRunsOnceAndTheProfileMarkIsCleared) {
  // The mark is set before the load and must read "Nope" once the page has started and its answer
  // has come.
  m_preferences.set_text(keys::k_g_goto, "Profile");
  load_main_page();
  // The welcome is up before the backend has answered, so it does not depend on the answer.
  EXPECT_EQ(get("TutoText").text(), "Welcome to Zelvane Vrell !");
  answer_getdata(200, state_body(10, 1));
  EXPECT_EQ(m_preferences.get_text(keys::k_g_goto), "Nope");
  // Four presses take the player through the slides, and only then is the tutorial checked as
  // done.
  for (int slide = 0; slide < 4; ++slide) {
    press("TutoNext");
  }
  EXPECT_EQ(m_preferences.get_text(keys::tutorial("21")), "done");
  // The other main page layout is loaded here: the mark stored under "21" keeps the panel hidden
  // there too.
  load_main_page("menu");
  EXPECT_TRUE(get("TutoPanel").hidden());
  EXPECT_EQ(screen().name(), "menu");
}

} // namespace
} // namespace zelvane::menus::testing
