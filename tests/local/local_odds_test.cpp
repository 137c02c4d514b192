#include "local_screen_fixture.hpp"

#include "backend/options/options_controllers.hpp"
#include "catalogue/daily_draw.hpp"
#include "catalogue/odds.hpp"
#include "catalogue/odds_texts.hpp"
#include "platform/engine/animator.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zelvane::local::testing {
namespace {

class LocalOddsTest : public LocalScreenTest {
protected:
  LocalOddsTest() {
    // The local menu carries the settings panel of the options as well.
    register_options_controllers(m_registry);
    engine().load_screen("Lmenu");
    run_frames(2);
  }
  std::string text(std::string_view path) { return get(path).text(); }
  void expect_section(std::string_view section, const catalogue::OddsSectionTexts& expected,
                      std::string_view pack) {
    const auto path = std::string(section) + "/";
    EXPECT_EQ(text(path + "heading"), expected.heading) << pack;
    EXPECT_EQ(text(path + "cards"), expected.per_card) << pack;
    EXPECT_EQ(text(path + "pack"), expected.per_pack) << pack;
    EXPECT_EQ(text(path + "value"), expected.value) << pack;
  }
};

// Every odds control of the local menu shows the exact odds of its own pack at the stars the
// local game draws at (none), and no flame section, since the local game has no flame.
TEST_F(LocalOddsTest, EveryTileShowsTheExactOddsOfItsPack) {
  for (const auto* pack : {"001", "002", "003", "004", "005", "006", "007"}) {
    press("buy " + std::string(pack) + "/odds");
    expect_section("odds-normal",
                   catalogue::odds_section_texts(catalogue::regular_pack_odds(pack, 0),
                                                 catalogue::OddsMode::normal, 0),
                   pack);
    EXPECT_EQ(get("odds-flame").scale().x, 0) << pack;
    EXPECT_EQ(get("oddspanel").animator()->last_played(), "openodds") << pack;
  }
  for (const auto* pack : {"901", "902", "903", "904", "905"}) {
    press("buy " + std::string(pack) + "/odds");
    expect_section("odds-normal",
                   catalogue::odds_section_texts(*catalogue::special_pack_odds(pack),
                                                 catalogue::OddsMode::special, 0),
                   pack);
  }
}

TEST_F(LocalOddsTest, TheDailyStripShowsTheDailyPacksOdds) {
  press("buy 999/odds");
  EXPECT_EQ(text("odds-title"), "Daily pack odds");
  expect_section(
      "odds-normal",
      catalogue::odds_section_texts(catalogue::daily_pack_odds(), catalogue::OddsMode::normal, 0),
      "999");
  EXPECT_EQ(get("odds-flame").scale().x, 0);
  EXPECT_EQ(get("oddspanel").animator()->last_played(), "openodds");
}

TEST_F(LocalOddsTest, ThePanelNamesThePackAndCloses) {
  press("buy 003/odds");
  EXPECT_EQ(text("odds-title"), "Dravel Crown odds");
  // Worked out by hand: two rare slots of 0.4 % ultra each.
  EXPECT_NE(text("odds-normal/pack").find("At least one ultra in this pack: 0.80 %"),
            std::string::npos);
  EXPECT_NE(text("odds-normal/value").find("Price: 10\n"), std::string::npos);
  run_seconds(0.5);
  EXPECT_EQ(get("oddspanel").scale().x, 1);
  press("OddsClose");
  EXPECT_EQ(get("oddspanel").animator()->last_played(), "closeodds");
  run_seconds(0.5);
  EXPECT_EQ(get("oddspanel").scale().x, 0);
}

} // namespace
} // namespace zelvane::local::testing
