/*
 * Tests the buttons that leave a screen. Each test loads a screen, calls a handler by name as a
 * layout would, and checks the effects that come at once, such as the animation, the sound or a
 * stored page number. It then runs frames until the target has loaded. The immediate effects have
 * to be read first, because the target screens are empty.
 */
#include "nav_fixture.hpp"

#include "navigation/fadegoto.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <vector>

namespace zelvane::testing {
namespace {

class ButtonTest : public NavigationTest {
protected:
  // Looked up anew on each call, since loading a screen replaces the one the controller belonged
  // to.
  fadegoto& buttons() { return *engine().screen()->find_controller<fadegoto>(); }
  bool clicked() { return engine().screen()->get("Click").audio_source()->playing(); }
};

// An empty animation means that the screen leaves without playing one.
struct Leaving {
  const char* target;
  const char* animation;
};

TEST_F(ButtonTest, TheNextScreenLoadsAMomentAfterTheLeavingAnimationStarts) {
  const std::vector<Leaving> leavings = {
      {"Lprofile", "swipe-right-left"}, {"Lmenu", "swipe-RC"}, {"booster", ""}};
  for (const auto& leaving : leavings) {
    // The previous pass ended on its target, which has neither the controller nor the menu.
    engine().load_screen("menu");
    engine().call(buttons(), "Gotothe", leaving.target);
    EXPECT_EQ(menu_animation(), leaving.animation) << leaving.target;
    // Four frames are about 0.07 s, still before the change; after eight, about 0.13 s, the target
    // is there. "booster" waits as well, though it plays no animation.
    run_frames(4);
    EXPECT_EQ(screen_name(), "menu") << leaving.target;
    run_frames(4);
    EXPECT_EQ(screen_name(), leaving.target);
  }
}

TEST_F(ButtonTest, TheButtonSoundPlaysOnlyWithSoundEffectsOn) {
  engine().load_screen("menu");
  engine().call(buttons(), "Gotothe", "booster");
  EXPECT_FALSE(clicked());

  m_preferences.set_int(keys::k_se_sfx, 1);
  engine().load_screen("menu");
  engine().call(buttons(), "Gotothe", "booster");
  EXPECT_TRUE(clicked());
}

TEST_F(ButtonTest, AScreenWithoutAButtonSoundStillLeaves) {
  // The controller gets no fields here, so no button sound is named even though sound effects are
  // on.
  write_layout("silent", R"({"elements": [{"name": "Canvas",
    "controllers": [{"class": "fadegoto"}]}]})");
  m_preferences.set_int(keys::k_se_sfx, 1);
  engine().load_screen("silent");
  engine().call(buttons(), "Gotothe", "booster");
  run_seconds(0.2);
  EXPECT_EQ(screen_name(), "booster");
}

// The argument arrives as text and is stored as a number before the screen changes. Both handlers
// share that preference but differ in target, and the second one also plays an animation.
TEST_F(ButtonTest, TheReturnControlsTellTheMenuWhichPageToOpen) {
  engine().load_screen("menu");
  engine().call(buttons(), "SetGTMfrom", "3");
  EXPECT_EQ(m_preferences.get_int(keys::k_wf), 3);
  EXPECT_TRUE(logged(LogLevel::debug, "wf 3"));
  run_seconds(0.2);
  EXPECT_EQ(screen_name(), "menu1.1");

  engine().load_screen("menu");
  engine().call(buttons(), "Set_L_GTMfrom", "1");
  EXPECT_EQ(m_preferences.get_int(keys::k_wf), 1);
  EXPECT_EQ(menu_animation(), "swipe-RC");
  run_seconds(0.2);
  EXPECT_EQ(screen_name(), "Lmenu");
}

} // namespace
} // namespace zelvane::testing
