/*
 * Runs the experience bar task frame by frame for each screen variant and checks the fill, the
 * texts and the preferences it leaves. A test stores level and experience and adds the elements
 * its variant writes to, then starts the task and advances frames. Menu bars climb the last ten
 * points to the stored value in real time. Reveal bars first wait in game time, then run from the
 * experience before a gain to the experience after it. Fills are measured against goal(level),
 * which is 10 x level + 20.
 */
#include "catalogue/parts/experience_bar.hpp"

#include "catalogue/parts/catalogue_controllers.hpp"
#include "local/init_lmenu.hpp"
#include "local/local_next_card.hpp"
#include "local/lprofile_int.hpp"
#include "menus/initialize_main_page.hpp"
#include "menus/profile_init.hpp"
#include "online/next_card.hpp"
#include "platform/engine/animator.hpp"
#include "state/preference_keys.hpp"
#include "tests/support/engine_harness.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace zelvane::catalogue {
namespace {

using zelvane::testing::EngineHarness;
using zelvane::testing::LogCapture;

class ExperienceBarTest : public ::testing::Test {
protected:
  void start(const ExperienceBarVariant& variant) {
    // The variant selects the preference keys, elements and texts, so these must be in place
    // before the task starts.
    m_harness.screen().start_task(LoadXPbar(m_harness.screen(), m_harness.preferences(), variant));
  }
  std::vector<std::string> debug_lines() {
    std::vector<std::string> lines;
    // Taking the lines also empties the log, so a second call returns just what was logged in
    // between.
    for (auto& line : m_log.take()) {
      if (line.starts_with("debug\t")) {
        // Six is the length of the word debug and the tab after it.
        lines.push_back(line.substr(6));
      }
    }
    return lines;
  }
  EngineHarness m_harness{register_catalogue_controllers};
  LogCapture m_log;
};

TEST_F(ExperienceBarTest, TheMenuBarCountsElevenStepsUpToTheStoredExperience) {
  m_harness.preferences().set_int(keys::k_g_level, 1);
  m_harness.preferences().set_int(keys::k_g_xp, 100);
  auto& bar = m_harness.add_element("fluid1");
  auto& text = m_harness.add_element("levelText");
  start(k_InitializeMainPage_bar);
  EXPECT_EQ(text.text(), "Level 1");

  std::vector<float> fills;
  for (int frame = 0; frame < 20; ++frame) {
    m_harness.run_frame();
    fills.push_back(bar.fill_amount());
  }
  ASSERT_GE(fills.size(), 11U);
  for (int step = 0; step < 11; ++step) {
    // Step 0 is 90 / 30 = 3 and step 10 is 100 / 30. The fill is not capped at 1, and each step
    // takes one frame.
    EXPECT_FLOAT_EQ(fills[static_cast<std::size_t>(step)], static_cast<float>(90 + step) / 30.0F);
  }
  EXPECT_FLOAT_EQ(fills.back(), 100.0F / 30.0F);
  // The debug value measures against 10 L + 90, which the stored 100 reaches at level 1.
  const auto lines = debug_lines();
  ASSERT_EQ(lines.size(), 11U);
  EXPECT_EQ(lines.front(), "0.9");
  EXPECT_EQ(lines.back(), "1");
}

TEST_F(ExperienceBarTest, TheMenuBarRunsInRealTimeWhenTheGameIsPaused) {
  m_harness.preferences().set_int(keys::k_local_level, 1);
  m_harness.preferences().set_int(keys::k_local_xp, 3);
  auto& bar = m_harness.add_element("fluid1");
  m_harness.add_element("levelText");
  // Game time stands still from here on, so a bar waiting on scaled time would never get past its
  // start.
  m_harness.engine().set_time_scale(0.0F);
  start(local::k_InitLmenu_bar);
  m_harness.run_frame();
  EXPECT_FLOAT_EQ(bar.fill_amount(), -7.0F / 30.0F); // ten below 3: an empty bar
  m_harness.run_frames(20);
  EXPECT_FLOAT_EQ(bar.fill_amount(), 3.0F / 30.0F);
}

TEST_F(ExperienceBarTest, TheLocalProfileShowsTheProgressInItsLevelText) {
  m_harness.preferences().set_int(keys::k_local_level, 2);
  m_harness.preferences().set_int(keys::k_local_xp, 12);
  m_harness.add_element("liquid");
  auto& text = m_harness.add_element("level_text");
  start(local::k_LprofileInt_bar);
  // The 40 is goal(2) = 10 x 2 + 20.
  EXPECT_EQ(text.text(), "Level 2 <size=30>(12/40)</size>");
}

TEST_F(ExperienceBarTest, TheOnlineProfileAlsoShowsProgressAndName) {
  m_harness.preferences().set_int(keys::k_g_level, 3);
  m_harness.preferences().set_int(keys::k_g_xp, 7);
  m_harness.preferences().set_text(keys::k_g_username, "Ana");
  m_harness.add_element("liquid");
  auto& text = m_harness.add_element("level_text");
  auto& progress = m_harness.add_element("liquidtext");
  auto& name = m_harness.add_element("UsernameNew");
  start(menus::k_ProfileInit_bar);
  EXPECT_EQ(text.text(), "Level 3");
  EXPECT_EQ(progress.text(), "7/50");
  EXPECT_EQ(name.text(), "Ana");
}

TEST_F(ExperienceBarTest, TheLocalMenuOneShotTextHasTheLevelOnly) {
  // Given the same kind of level and experience, the local profile variant would add the progress
  // in brackets; this one ignores the 9.
  EXPECT_EQ(level_text_of(local::k_InitLmenu_bar, 4, 9), "Level 4");
}

class RevealBarTest : public ExperienceBarTest {
protected:
  // The base class is built first, so m_harness is ready when these references are bound. They are
  // kept for the whole test, which relies on elements staying in place when more are added.
  RevealBarTest()
      : m_notice(m_harness.add_element("LevelNotif")), m_text(m_harness.add_element("level_text")),
        m_bar(m_harness.add_element("liquid")) {
    m_notice.add_animator();
  }
  // The level is the one after the gain, while the experience before still counts from the old
  // level. The bar measures both against the new level's goal.
  void store(int level, int before, int after) {
    m_harness.preferences().set_int(keys::k_level, level);
    m_harness.preferences().set_int(keys::k_xp, before);
    m_harness.preferences().set_int(keys::k_afterxp, after);
  }

  Element& m_notice;
  Element& m_text;
  Element& m_bar;
};

// A level-1 player with 29 experience gains 120: level 2 with 119, above goal(2) = 40.
TEST_F(RevealBarTest, RunsFromTheExperienceBeforeToAfterAndAnnouncesTheLevelUp) {
  store(2, 29, 119);
  start(online::k_NextCard_bar);
  // The notice, the text and the stored level all arrive on the 60th frame. Stopping one frame
  // short pins the length of the wait.
  m_harness.run_frames(59);
  EXPECT_EQ(m_notice.animator()->last_played(), "");
  EXPECT_EQ(m_text.text(), "");
  m_harness.run_frame();
  EXPECT_EQ(m_notice.animator()->last_played(), "leveldown");
  EXPECT_EQ(m_text.text(), "Level 2");
  EXPECT_EQ(m_harness.preferences().get_int(keys::k_g_level), 2);

  std::vector<std::pair<float, std::string>> shown;
  for (int frame = 0; frame < 200; ++frame) {
    m_harness.run_frame();
    shown.emplace_back(m_bar.fill_amount(), m_text.text());
  }
  EXPECT_FLOAT_EQ(shown.back().first, 119.0F / 40.0F);
  int steps = 0;
  // Frames that leave the fill unchanged are skipped, so the text is checked once per step.
  for (std::size_t i = 1; i < shown.size(); ++i) {
    if (shown[i].first == shown[i - 1].first) {
      continue;
    }
    ++steps;
    // 110 = 10 x 2 + 90 is where the level-up text appears.
    const bool passed = shown[i].first >= 110.0F / 40.0F;
    EXPECT_EQ(shown[i].second, passed ? "Level Up ! (2)" : "Level 2") << shown[i].first;
  }
  // The values 29 to 119 are 91 fills with 90 changes between them. The extra one is the change
  // from the fill before the first step, which the first recorded frame must still show.
  EXPECT_EQ(steps, 119 - 29 + 1);
}

TEST_F(RevealBarTest, TheLocalRevealLeavesTheOnlineLevelAlone) {
  store(2, 0, 5);
  start(local::k_LocalNextCard_bar);
  m_harness.run_frames(120);
  EXPECT_EQ(m_text.text(), "Level 2");
  EXPECT_FLOAT_EQ(m_bar.fill_amount(), 5.0F / 40.0F);
  // The online variant writes this key when its wait ends; the local one must not create it.
  EXPECT_FALSE(m_harness.preferences().has(keys::k_g_level));
}

TEST_F(RevealBarTest, ABarWhoseTargetIsBelowItsStartKeepsItsFill) {
  store(3, 35, 2);
  // A fill that no step from 35 or down to 2 would give at goal(3) = 50, so any write to the bar
  // would show.
  m_bar.set_fill_amount(0.5F);
  start(local::k_LocalNextCard_bar);
  m_log.take();
  m_harness.run_frames(120);
  EXPECT_EQ(m_text.text(), "Level 3");
  EXPECT_FLOAT_EQ(m_bar.fill_amount(), 0.5F);
  // Each step logs a debug value, so an empty list confirms that no step ran, although the level
  // text was still set.
  EXPECT_THAT(debug_lines(), ::testing::IsEmpty());
}

TEST_F(RevealBarTest, WaitsInGameTimeBeforeTheNotice) {
  store(2, 0, 5);
  m_harness.engine().set_time_scale(0.0F);
  start(online::k_NextCard_bar);
  // Twice the usual wait passes in frames but none of it in game time, unlike the menu bar, which
  // keeps moving when paused.
  m_harness.run_frames(120);
  EXPECT_EQ(m_text.text(), "");
}

} // namespace
} // namespace zelvane::catalogue
