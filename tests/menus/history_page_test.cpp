/*
 * Opens packs through the local menu, then reads the history screen and compares it with figures
 * worked out in the test. Each opening leaves its earnings in the preferences, where the test
 * picks them up, and the screen later lists the openings from what was stored. The luck and the
 * expected earnings are checked against the exact distribution of the draw, found by enumeration
 * and not by sampling. An opening must therefore be finished before the history screen is loaded.
 */
#include "backend/options/options_controllers.hpp"
#include "catalogue/daily_draw.hpp"
#include "catalogue/pack_draw.hpp"
#include "menus/menus_controllers.hpp"
#include "state/preference_keys.hpp"
#include "tests/catalogue/enumerated_draws.hpp"
#include "tests/local/local_screen_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zelvane::menus {
namespace {

// The texts of one row as the player sees them. The comparison lets whole lists be matched before
// and after a restart.
struct Shown {
  std::string pack;
  std::string earned;
  std::string luck;
  bool operator==(const Shown&) const = default;
};

// Local openings, pressed on the local menu as a player would, then the history screen.
class HistoryPageTest : public local::testing::LocalScreenTest {
protected:
  HistoryPageTest() {
    register_menus_controllers(m_registry);
    // The local menu's settings panel is the options panel's controller.
    register_options_controllers(m_registry);
    // Enough money for every opening of a test, so that no purchase is turned down for its price.
    m_preferences.set_float(keys::k_local_money, 100000);
  }

  // Opens `pack` from the local menu; the earnings of the draw.
  int open(const std::string& pack) {
    engine().load_screen("Lmenu");
    run_frames(1);
    press("buy " + pack);
    run_frames(1);
    // Arriving on Lbooster shows that the purchase went through; otherwise the earnings read next
    // could be those of an earlier opening.
    EXPECT_EQ(engine().screen()->name(), "Lbooster");
    return m_preferences.get_int(keys::k_earns);
  }

  std::vector<Shown> shown_rows() {
    engine().load_screen("history");
    run_frames(1);
    std::vector<Shown> rows;
    for (const auto& row : get("Rows").children()) {
      // Hidden rows are slots without an opening and do not count.
      if (!row->hidden()) {
        rows.push_back(
            {row->find("pack")->text(), row->find("earned")->text(), row->find("luck")->text()});
      }
    }
    return rows;
  }

  // A new engine on the same data folder, as the game starts again.
  void restart() {
    m_engine.reset();
    // The new engine knows nothing of the network given to the old one, so it is set again.
    engine().set_network(m_http, m_pictures);
  }
};

// The exact distribution, found by running the draw for every sequence of its rolls.
std::map<int, double> brute_force(const std::string& pack) {
  // The daily pack has a draw of its own; every other pack goes through the regular draw under its
  // own number.
  if (pack == "999") {
    return testing::enumerate_earnings(
        [](RandomSource& random) { return catalogue::draw_daily_pack(random).earnings; });
  }
  return testing::enumerate_earnings(
      [&](RandomSource& random) { return catalogue::draw_regular_pack(pack, 0, random).earnings; });
}

TEST_F(HistoryPageTest, ListsSeededOpeningsNewestFirstWithTheirLuckAndSurvivesARestart) {
  const std::vector<std::pair<std::string, std::string>> packs{
      {"001", "Velmora Rise"}, {"004", "Pelvoss Gate"},   {"999", "Daily pack"},
      {"001", "Velmora Rise"}, {"006", "Grenvik Origin"}, {"004", "Pelvoss Gate"}};
  std::map<std::string, std::map<int, double>> distributions;
  std::vector<Shown> expected;
  for (std::size_t i = 0; i < packs.size(); ++i) {
    const auto& [pack, name] = packs[i];
    const int earnings = open(pack);
    auto& distribution = distributions[pack];
    // The packs 001 and 004 come up twice, and the second time their distribution is already
    // there.
    if (distribution.empty()) {
      distribution = brute_force(pack);
    }
    // The share of outcomes that earn less than this one, cut down and not rounded: 0.738 reads
    // "luckier than 73 % of packs".
    const auto below = testing::share_below(distribution, earnings);
    // Putting each opening in front turns the order round, while the number still counts from the
    // oldest: the sixth opening ends up first as "6. Pelvoss Gate".
    expected.insert(expected.begin(),
                    {std::to_string(i + 1) + ". " + name, "+" + std::to_string(earnings),
                     "luckier than " + std::to_string(static_cast<int>(std::floor(100 * below))) +
                         " % of packs"});
  }
  auto rows = shown_rows();
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].pack, expected[i].pack) << i;
    // More text follows the earnings after a comma, so only the start is compared here. The check
    // after the restart compares it whole.
    EXPECT_TRUE(rows[i].earned.starts_with(expected[i].earned + ", ")) << rows[i].earned;
    EXPECT_EQ(rows[i].luck, expected[i].luck) << i;
  }
  EXPECT_EQ(get("PageText").text(), "1 / 1");

  restart();
  EXPECT_EQ(shown_rows(), rows);
}

TEST_F(HistoryPageTest, PagesHoldEightOpeningsAndStopAtTheEnds) {
  // Ten openings fill one page of eight and leave two for the second.
  for (int i = 0; i < 10; ++i) {
    open("001");
  }
  EXPECT_EQ(shown_rows().size(), 8U);
  // Going back from the first page changes nothing, and neither does the second of the two steps
  // forward below.
  press("PagePrev");
  EXPECT_EQ(get("PageText").text(), "1 / 2");
  press("PageNext");
  press("PageNext");
  EXPECT_EQ(get("PageText").text(), "2 / 2");
  std::vector<std::string> packs;
  for (const auto& row : get("Rows").children()) {
    if (!row->hidden() && !row->name().empty()) {
      packs.push_back(row->find("pack")->text());
    }
  }
  // The last page holds the oldest openings, numbers 2 and 1.
  EXPECT_EQ(packs, (std::vector<std::string>{"2. Velmora Rise", "1. Velmora Rise"}));
}

TEST_F(HistoryPageTest, PlotHasABarPerLatestOpeningAndTheTotals) {
  int earned = 0;
  for (int i = 0; i < 3; ++i) {
    earned += open("004");
  }
  shown_rows();
  int bars = 0;
  for (const auto& child : get("Plot").children()) {
    bars += child->hidden() ? 0 : 1;
  }
  EXPECT_EQ(bars, 3);
  // The mean is the sum of each earning times its chance. The total is rounded only after
  // multiplying: a mean of 6.4 gives 19 for three packs, where rounding first would give 18.
  double mean = 0;
  for (const auto& [earnings, chance] : brute_force("004")) {
    mean += earnings * chance;
  }
  EXPECT_EQ(get("PlotSummary").text(), "Last 3 openings: earned " + std::to_string(earned) +
                                           ", expected " + std::to_string(std::lround(3 * mean)));
}

TEST_F(HistoryPageTest, NoOpeningsSaysSo) {
  EXPECT_TRUE(shown_rows().empty());
  EXPECT_EQ(get("responder").text(), "No openings yet.");
  EXPECT_EQ(get("PlotSummary").text(), "");
  EXPECT_TRUE(get("BackOnline").hidden());
  EXPECT_FALSE(get("BackLocal").hidden());
}

} // namespace
} // namespace zelvane::menus
