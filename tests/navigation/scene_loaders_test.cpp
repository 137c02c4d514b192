/*
 * Calls the scene-loading controllers of a generated "buttons" layout by operation name and checks
 * which screen is current straight after the call, without running a frame. Both controllers sit
 * on one element. The stored goto page is the second thing observed, since it outlives the change
 * of screen.
 */
#include "nav_fixture.hpp"

#include "platform/engine/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::testing {
namespace {

class LoaderTest : public NavigationTest {
protected:
  LoaderTest() {
    write_layout("buttons", R"({"elements": [{"name": "Canvas",
      "controllers": [{"class": "gotoscene"}, {"class": "GoToSceneGENERAL"}]}]})");
  }
  void call_on_buttons(std::string_view controller, std::string_view operation,
                       std::string_view argument) {
    engine().load_screen("buttons");
    engine().call(*engine().screen()->find_controller(controller), operation, argument);
  }
};

TEST_F(LoaderTest, TheMenuFromADailyPackOpensOnTheProfile) {
  call_on_buttons("gotoscene", "gotomenu", "true");
  EXPECT_EQ(screen_name(), "menu");
  EXPECT_EQ(m_preferences.get_text(keys::k_g_goto), "Profile");
}

TEST_F(LoaderTest, TheMenuOtherwiseLeavesItsPageAlone) {
  // "Main" is stored first so that an unwanted write would show: the argument "true" replaces the
  // page with "Profile", while "false" must leave it untouched.
  m_preferences.set_text(keys::k_g_goto, "Main");
  call_on_buttons("gotoscene", "gotomenu", "false");
  EXPECT_EQ(screen_name(), "menu");
  EXPECT_EQ(m_preferences.get_text(keys::k_g_goto), "Main");
}

TEST_F(LoaderTest, TheOtherLoadersChangeTheScreenAtOnce) {
  call_on_buttons("gotoscene", "gotomenu11", "true");
  EXPECT_EQ(screen_name(), "welcome");
  EXPECT_FALSE(m_preferences.has(keys::k_g_goto));
  call_on_buttons("GoToSceneGENERAL", "GOTO", "Lmenu");
  EXPECT_EQ(screen_name(), "Lmenu");
}

} // namespace
} // namespace zelvane::testing
