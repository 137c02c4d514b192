/*
 * Plays tutorial sequences slide by slide and checks the text, the panels and the "done" marker
 * kept in the preferences. load_tutorial puts the wanted code into a layout and loads it, which
 * already shows the first slide unless that sequence is marked as done. From there NextTutoSlide
 * moves on. Two fields of the controller carry the progress: slides counts what has been shown,
 * and code decides which sequence goes on and which marker is written at its end.
 */
#include "nav_fixture.hpp"

#include "navigation/tutorial.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace zelvane::testing {
namespace {

class TutorialTest : public NavigationTest {
protected:
  // The tests' tutorial screen, its tutorial sequence `code`, with the panel hidden as placed.
  void load_tutorial(int code) {
    std::ifstream file(source_folder() / "tests/support/layouts/test_tutorial.json");
    auto layout = nlohmann::json::parse(file);
    // The code has to be in the layout before the screen loads, because the sequence starts with
    // the load. It is set by position, so InitTutorial must remain the first controller of the
    // first element.
    layout["elements"][0]["controllers"][0]["fields"]["code"] = code;
    write_layout("test_tutorial", layout.dump());
    engine().load_screen("test_tutorial");
  }
  InitTutorial& tutorial() { return *engine().screen()->find_controller<InitTutorial>(); }
  Element& part(std::string_view name) { return engine().screen()->get(name); }
  std::string text() { return part("TutoText").text(); }
  std::string panel_animation() { return part("TutoPanel").animator()->last_played(); }
  std::string done_key(int code) {
    return m_preferences.get_text(keys::tutorial(std::to_string(code)));
  }
};

// One tutorial sequence: its code, the number of texts it shows, and the first and last of them
// exactly as displayed.
struct Sequence {
  int code;
  std::size_t slides;
  const char* first;
  const char* last;
};

class SequenceTest : public TutorialTest, public ::testing::WithParamInterface<Sequence> {};

// The screen's own sequence for 3, 4 and 21; 22 and 23 as the main page's upgrade and specials
// pages start them once its own tutorial is done: by code, then setting the controller's code
// so that the next-slide control goes on with it.
TEST_P(SequenceTest, ASequenceOfNSlidesClosesOnTheNPlusFirstPress) {
  const auto& sequence = GetParam();
  const bool own = sequence.code == 3 || sequence.code == 4 || sequence.code == 21;
  if (own) {
    load_tutorial(sequence.code);
  } else {
    // With 21 marked as done the screen starts nothing by itself, so the sequence asked for begins
    // from a clean counter. No "arrive" animation has been played in this case, which is why the
    // check below expects an empty name.
    m_preferences.set_text(keys::tutorial("21"), "done");
    load_tutorial(21);
    engine().call(tutorial(), "StartTutorialByCode", std::to_string(sequence.code));
    tutorial().code = sequence.code;
  }
  EXPECT_EQ(part("TutoPanel").scale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(part("Blockpanel").scale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(text(), sequence.first);
  EXPECT_EQ(panel_animation(), own ? "arrive" : "");

  // The first slide is up before any press, so N slides take N - 1 presses to reach the last: two
  // presses for the three slides of code 4. The marker must stay unset during all of them.
  for (std::size_t press = 1; press < sequence.slides; ++press) {
    engine().call(tutorial(), "NextTutoSlide", "");
    EXPECT_FALSE(text().empty());
    EXPECT_EQ(done_key(sequence.code), "");
  }
  EXPECT_EQ(text(), sequence.last);

  engine().call(tutorial(), "NextTutoSlide", "");
  EXPECT_EQ(done_key(sequence.code), "done");
  EXPECT_EQ(text(), "");
  EXPECT_EQ(panel_animation(), "out");
  // Closing sets the y scale to 0, whereas a panel that never opened keeps the x scale of 0 it was
  // placed with.
  EXPECT_EQ(part("Blockpanel").scale(), (Vec3{1, 0, 1}));
  EXPECT_EQ(tutorial().slides, 0);
  EXPECT_TRUE(logged(LogLevel::debug, "end the " + std::to_string(sequence.code) + " tuto"));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SequenceTest,
    ::testing::Values(
        Sequence{21, 4, "Welcome to Zelvane Vrell !",
                 "Open packs in <color=red>Flame</color> to earn more money and to have more "
                 "chance !"},
        Sequence{3, 6, "Welcome to your inventory ! ", "If you want, you can sort by ultras"},
        Sequence{4, 3, "Here is the <color=#faff>leaderboard</color>",
                 "select a category among the proposed ones"},
        Sequence{22, 5, "Welcome to the <color=#faff>upgrade menu !</color>",
                 "prices increase according to the number of stars."},
        Sequence{23, 7, "Welcome to the <color=#faff>specials tab !</color>",
                 "Remember, you can only get <color=#ff4538>Mythicals</color> from the specials "
                 "packs.."}),
    [](const ::testing::TestParamInfo<Sequence>& param) {
      return "Code" + std::to_string(param.param.code);
    });

TEST_F(TutorialTest, AFinishedSequenceShowsNoPanel) {
  m_preferences.set_text(keys::tutorial("3"), "done");
  load_tutorial(3);
  EXPECT_EQ(part("TutoPanel").scale(), (Vec3{0, 1, 1}));
  EXPECT_EQ(part("Blockpanel").scale(), (Vec3{0, 1, 1}));
  EXPECT_EQ(panel_animation(), "");
  EXPECT_EQ(text(), "");
}

// The controller's own code is 3. Asking it for 4 moves the inventory sequence on and does not
// show the opening line of the leaderboard.
TEST_F(TutorialTest, OnlyTheStartedSequencesFollowTheAskedCode) {
  load_tutorial(3);
  engine().call(tutorial(), "StartTutorialByCode", "4");
  EXPECT_EQ(text(), "All of your cards are stocked here,");
}

TEST_F(TutorialTest, LeavingBeforeTheEndStartsTheSequenceAgainNextTime) {
  load_tutorial(4);
  engine().call(tutorial(), "NextTutoSlide", "");
  engine().load_screen("menu");
  // The marker is written only when a sequence closes, so leaving on the second of three slides
  // stores nothing and the next load begins at the first text.
  EXPECT_EQ(done_key(4), "");
  load_tutorial(4);
  EXPECT_EQ(text(), "Here is the <color=#faff>leaderboard</color>");
}

TEST_F(TutorialTest, SlidesCountedForALongerSequenceCloseAShorterOneInsteadOfOverrunningIt) {
  load_tutorial(4);
  // The load has counted one slide and each call adds one, which makes 6, although the sequence of
  // code 4 has only three. The next press must therefore treat any count past the end as finished
  // and not look up a slide with it.
  for (int press = 0; press < 5; ++press) {
    engine().call(tutorial(), "StartTutorialByCode", "23");
  }
  ASSERT_EQ(tutorial().slides, 6);
  engine().call(tutorial(), "NextTutoSlide", "");
  EXPECT_EQ(done_key(4), "done");
  EXPECT_EQ(tutorial().slides, 0);
}

} // namespace
} // namespace zelvane::testing
