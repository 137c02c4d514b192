/*
 * Calls the open and close operations of the two booster information panels by name through the
 * engine, then reads back what the screen shows. The fixture puts the elements on the screen
 * first, and each test adds the controller it drives afterwards. Results are observed in three
 * places: element texts, the last animation of the panel's root, and the fill of the gauge.
 */
#include "catalogue/parts/pack_info_controllers.hpp"

#include "catalogue/parts/catalogue_controllers.hpp"
#include "platform/engine/animator.hpp"
#include "tests/support/engine_harness.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zelvane::catalogue {
namespace {

using zelvane::testing::EngineHarness;
using zelvane::testing::LogCapture;

class InfoPanelTest : public ::testing::Test {
protected:
  InfoPanelTest() {
    // Just the two panel roots get an animator, and played() goes through it, so ask played()
    // about these two names. The elements added below are read for their text or, for juice, their
    // fill.
    for (const auto* name : {"complete-bi", "complete-sbi"}) {
      m_harness.add_element(name).add_animator();
    }
    for (const auto* name : {"bi-name", "bi-numberofcards", "bi-numberofultras", "bi-mingain",
                             "bi-maxgain", "sbi-name", "sbi-proba", "juice"}) {
      m_harness.add_element(name);
    }
  }
  std::string text(std::string_view name) { return m_harness.screen().get(name).text(); }
  std::string played(std::string_view panel) {
    return m_harness.screen().get(panel).animator()->last_played();
  }

  EngineHarness m_harness{register_catalogue_controllers};
  LogCapture m_log;
};

TEST_F(InfoPanelTest, TheBoosterPanelShowsTheCollectionAndOpensAndCloses) {
  auto& panel = m_harness.add_controller<boosterinfocontroller>("boosterinfocontroller");
  m_harness.engine().call(panel, "OpenBoosterInfo", "006");
  EXPECT_EQ(text("bi-name"), "Grenvik Origin");
  EXPECT_EQ(text("bi-numberofcards"), "number of cards : <color=#ffa>79</color>");
  EXPECT_EQ(text("bi-numberofultras"), "number of ultras : <color=#ffa>1</color>");
  EXPECT_EQ(text("bi-mingain"), "min gain : <color=#faff>$30</color>");
  EXPECT_EQ(text("bi-maxgain"), "max gain : <color=#faff>$50000</color>");
  EXPECT_EQ(played("complete-bi"), "openbi");
  m_harness.engine().call(panel, "CloseBoosterInfo", "");
  EXPECT_EQ(played("complete-bi"), "closebi");
}

TEST_F(InfoPanelTest, TheSpecialPanelFillsTheGaugeWithTheDropRate) {
  auto& panel =
      m_harness.add_controller<specialboosterinfocontroller>("specialboosterinfocontroller");
  m_harness.engine().call(panel, "OpenSBoosterInfo", "905");
  EXPECT_EQ(text("sbi-name"), "Tolmo Pack");
  EXPECT_EQ(text("sbi-proba"), "mythical drop rate : <color=#ffa>40%</color>");
  // The rate is shown twice: as the text 40% and as the fraction 0.4 of the gauge.
  EXPECT_FLOAT_EQ(m_harness.screen().get("juice").fill_amount(), 0.4F);
  EXPECT_EQ(played("complete-sbi"), "openbi 1");
  m_harness.engine().call(panel, "CloseSBoosterInfo", "");
  EXPECT_EQ(played("complete-sbi"), "closebi 1");
}

TEST_F(InfoPanelTest, AnUnknownCollectionLeavesThePanelClosed) {
  auto& panel = m_harness.add_controller<boosterinfocontroller>("boosterinfocontroller");
  // Drops whatever the setup logged, so that the exact match at the end sees the failed call's
  // line alone.
  m_log.take();
  m_harness.engine().call(panel, "OpenBoosterInfo", "012");
  // Empty text and no played clip mean that the failed lookup neither wrote to the panel nor
  // opened it.
  EXPECT_EQ(text("bi-name"), "");
  EXPECT_EQ(played("complete-bi"), "");
  EXPECT_THAT(m_log.take(), ::testing::ElementsAre("error\tNo booster information for '012'"));
}

} // namespace
} // namespace zelvane::catalogue
