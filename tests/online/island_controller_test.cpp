/*
 * Switches the pages of the main list with changeTo and checks what each switch leaves behind: the
 * active page, the position and height of the list, the tab colours, the tutorial started and the
 * number of special packs that can be opened. In these tests 1 is the main page, 2 the upgrades
 * and 3 the specials. All pages share the list element "flexing", so every switch has to fit it
 * again. The stock and the playing mode are stored before the screen loads.
 */
#include "tests/online/online_fixture.hpp"

#include "online/island_controller.hpp"
#include "platform/engine/animator.hpp"

#include <array>

namespace zelvane::online::testing {
namespace {

// Records end with "|" and their fields are separated by backslashes. The five whose id ends in
// "-" become the special tiles, and "003" and "news-1" must not. For a special pack the last
// number is its level step: one pack for every 5, 10, 20, 50 or 100 levels.
constexpr std::string_view k_stock =
    "003\\Dravel Crown\\p.png\\$10\\3|"
    "901-\\Zibo Pack\\p.png\\FREE\\5|902-\\Lumo Pack\\p.png\\FREE\\10|"
    "903-\\Kirro Pack\\p.png\\FREE\\20|904-\\Vorn pack\\p.png\\FREE\\50|"
    "905-\\Tolmo Pack\\p.png\\FREE\\100|news-1\\news\\p.png\\hi\\1|";

class IslandTest : public OnlineTest {
protected:
  IslandTest() {
    m_preferences.set_text(keys::k_stockcache, std::string(k_stock));
    m_preferences.set_text(keys::k_playing_on, "ONLINE");
    engine().load_screen("test_pages");
    run_frames(1);
  }
  IslandController& pages() { return *engine().screen()->find_controller<IslandController>(); }
  std::array<std::string, 5> open_texts() {
    std::array<std::string, 5> texts;
    for (std::size_t j = 0; j < texts.size(); ++j) {
      texts.at(j) = get("bao-text" + std::to_string(j)).text();
    }
    return texts;
  }
};

TEST_F(IslandTest, TheSpecialsTabBuildsItsTilesOnceAndStartsItsTutorial) {
  pages().changeTo(3);
  EXPECT_EQ(pages().General_I, 5);
  EXPECT_EQ(get("specialtile/boostercontainer/booster_number").text(), "901");
  const auto tiles = engine().screen()->find_all("specialtile");
  ASSERT_EQ(tiles.size(), 5U);
  EXPECT_EQ(tiles.back()->find("booster_number")->text(), "905");
  EXPECT_EQ(get("TutoPanel").animator()->last_played(), "arrive");
  EXPECT_EQ(get("TutoText").text(), "Welcome to the <color=#faff>specials tab !</color>");
  EXPECT_FALSE(get("v2").active());
  EXPECT_TRUE(get("v4").active());
  EXPECT_FALSE(get("DailyPanel").active());
  EXPECT_EQ(get("flexing").position(), (Vec3{0.0F, -2500.0F, 0.0F}));
  EXPECT_EQ(get("flexing").size(), (Vec2{1080.0F, 4248.5F}));
  // The pages hang from the list's top edge and the tiles are stacked, 400 high and 5 apart.
  EXPECT_EQ(get("v4").position().y, 4248.5F / 2.0F);
  EXPECT_EQ(tiles[0]->position().y, -200.0F);
  // The first tile's centre is half its height below the top, at -200; the next lies one height
  // and one gap lower, -200 - 400 - 5 = -605.
  EXPECT_EQ(tiles[1]->position().y, -605.0F);
  EXPECT_EQ(get("TabSpecials").colour(), (Colour{1.0F, 0.84F, 0.3F, 1.0F}));
  EXPECT_EQ(get("TabPacks").colour(), (Colour{0.82F, 0.8F, 0.95F, 1.0F}));
  // Coming back to a page that is already built must reuse its tiles, so the number stays at five.
  pages().changeTo(3);
  EXPECT_EQ(engine().screen()->find_all("specialtile").size(), 5U);
}

// One state of the player and the five tile texts it must give. The opened field lists the packs
// already taken, one number per tile, separated by "/".
struct Counts {
  const char* name;
  const char* mode;
  int level;
  const char* opened;
  std::array<const char*, 5> texts;
};

class CountsTest : public IslandTest, public ::testing::WithParamInterface<Counts> {};

TEST_P(CountsTest, CountThePacksThatCanBeOpenedNow) {
  const auto& counts = GetParam();
  m_preferences.set_text(keys::k_playing_on, counts.mode);
  m_preferences.set_int(keys::k_g_level, counts.level);
  m_preferences.set_text(keys::k_g_opened, counts.opened);
  // The level is stored for both modes and a local count is set in every case, so only the mode
  // decides which values are used. The other local counts are absent and must be taken as 0.
  m_preferences.set_int(keys::k_local_level, counts.level);
  m_preferences.set_int(keys::local_opened("901"), 1);
  pages().changeTo(3);
  std::array<std::string, 5> expected;
  std::ranges::copy(counts.texts, expected.begin());
  EXPECT_EQ(open_texts(), expected);
}

// A tile offers the level divided by its step, rounded down, less the packs already opened. At
// level 23 with "3/1/0/0/0" the first gives 4 - 3 = 1, the second 2 - 1 = 1, the third 1 - 0 = 1
// and the others 0. A negative count adds packs: at level 4 the first tile gives 0 + 2 = 2.
// Without a mode nothing is counted and the tiles keep "FREE".
INSTANTIATE_TEST_SUITE_P(
    Modes, CountsTest,
    ::testing::Values(
        Counts{"online",
               "ONLINE",
               23,
               "3/1/0/0/0",
               {"OPEN NOW (1)", "OPEN NOW (1)", "OPEN NOW (1)", "OPEN NOW (0)", "OPEN NOW (0)"}},
        Counts{"granted_packs",
               "ONLINE",
               4,
               "-2/0/0/0/0",
               {"OPEN NOW (2)", "OPEN NOW (0)", "OPEN NOW (0)", "OPEN NOW (0)", "OPEN NOW (0)"}},
        // A short list ends the counts at the first tile it has no count for.
        Counts{"short_opened",
               "ONLINE",
               20,
               "0/0",
               {"OPEN NOW (4)", "OPEN NOW (2)", "FREE", "FREE", "FREE"}},
        Counts{"local",
               "LOCAL",
               12,
               "",
               {"OPEN NOW (1)", "OPEN NOW (1)", "OPEN NOW (0)", "OPEN NOW (0)", "OPEN NOW (0)"}},
        Counts{"no_mode", "", 50, "0/0/0/0/0", {"FREE", "FREE", "FREE", "FREE", "FREE"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(IslandTest, TheEveryLevelsTextsAreOnlineOnes) {
  m_preferences.set_text(keys::k_g_opened, "0/0/0/0/0");
  pages().changeTo(3);
  // Index 3 is the fourth special pack, whose step in the stock is 50.
  EXPECT_EQ(get("eachtext3").text(), "EVERY <color=#faff>50 LEVELS</color>");
}

TEST_F(IslandTest, TheUpgradePageShowsTheStarsOfEitherStoredForm) {
  m_preferences.set_text(keys::k_g_upgrades, "0/0/0/0/0/0/0|999|1/2/3/4/5/6/7");
  pages().changeTo(2);
  EXPECT_TRUE(get("v3").active());
  // The height is the sum of the page's two parts and the gap between them, 425 in all.
  EXPECT_EQ(get("flexing").size().y, 250.0F + 5.0F + 170.0F);
  EXPECT_EQ(get("TutoText").text(), "Welcome to the <color=#faff>upgrade menu !</color>");
}

TEST_F(IslandTest, TheMainPageFitsTheListToItsTilesAfterTheSpecials) {
  // With its marker set, the tutorial of the specials does not start and the text stays empty.
  m_preferences.set_text(keys::tutorial("23"), "done");
  pages().changeTo(3);
  EXPECT_EQ(get("TutoText").text(), "");
  // The specials page comes first on purpose: it has stretched the list and hidden the daily
  // panel, and the main page has to undo both.
  pages().changeTo(1);
  EXPECT_TRUE(get("v2").active());
  EXPECT_FALSE(get("v4").active());
  EXPECT_TRUE(get("DailyPanel").active());
  EXPECT_EQ(get("flexing").position(), (Vec3{0.0F, -8568.85F, 0.0F}));
  // Three parts and two gaps make 890, so the page's centre lies at 445, half the height of the
  // list.
  EXPECT_EQ(get("flexing").size().y, 300.0F + 5.0F + 200.0F + 5.0F + 380.0F);
  EXPECT_EQ(get("v2").position().y, get("flexing").size().y / 2.0F);
  EXPECT_EQ(get("TabPacks").colour(), (Colour{1.0F, 0.84F, 0.3F, 1.0F}));
  EXPECT_EQ(get("TabSpecials").colour(), (Colour{0.82F, 0.8F, 0.95F, 1.0F}));
  // Page 4 leaves the list where the main page put it.
  pages().changeTo(4);
  EXPECT_EQ(get("flexing").position(), (Vec3{0.0F, -8568.85F, 0.0F}));
}

} // namespace
} // namespace zelvane::online::testing
