/*
 * Checks what the sdk controller passes to the advertising service when its screen loads: the game
 * id and whether test mode is on. Each test fills the settings, writes a layout whose sdk
 * controller may carry fields of its own, loads that screen and reads back what the service
 * received. The settings and the layout must be in place before load_screen(), since the service
 * is started by that call.
 */
#include "ad_fixture.hpp"

#include "advertising/placeholder_advertising.hpp"
#include "advertising/sdk.hpp"
#include "platform/engine/engine.hpp"

#include <optional>

namespace zelvane::testing {
namespace {

// `screen_test_mode` is empty when the layout leaves the field out, which differs from setting it
// to false. `test_mode` is what the service must end up with.
struct Start {
  const char* name;
  bool settings_test_mode;
  std::optional<bool> screen_test_mode;
  bool test_mode;
};

class SdkTest : public AdTest<PlaceholderAdvertising>,
                public ::testing::WithParamInterface<Start> {};

// The two switches combine as a logical "and": settings off with the screen on gives off, so a
// layout cannot bring test mode into a release.
TEST_P(SdkTest, TestModeStaysOnOnlyWhileTheScreenAndTheSettingsLeaveItOn) {
  const auto& start = GetParam();
  m_settings.ads.android_game_id = "5012345";
  m_settings.ads.ios_game_id = "5012346";
  m_settings.ads.test_mode = start.settings_test_mode;
  // An absent value gives an empty object, so the controller keeps its own default.
  const std::string fields =
      start.screen_test_mode
          ? (*start.screen_test_mode ? R"({"_testMode": true})" : R"({"_testMode": false})")
          : "{}";
  write_layout("start", R"({"elements": [{"name": "Canvas",
    "controllers": [{"class": "sdk", "fields": )" +
                            fields + "}]}]}");
  engine().load_screen("start");

  EXPECT_TRUE(m_service.initialised());
  EXPECT_EQ(m_service.test_mode(), start.test_mode);
  // Both ids are set and differ in their last digit, so taking the iOS one would be noticed.
  EXPECT_EQ(m_service.game_id(), "5012345");
  EXPECT_EQ(engine().screen()->find_controller<sdk>()->_gameId, "5012345");
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SdkTest,
    ::testing::Values(Start{"Defaults", true, std::nullopt, true},
                      Start{"ReleaseSettings", false, std::nullopt, false},
                      Start{"ScreenTurnsItOff", true, false, false},
                      Start{"ScreenCannotTurnItOnInARelease", false, true, false}),
    [](const ::testing::TestParamInfo<Start>& param) { return std::string(param.param.name); });

using SdkIdsTest = AdTest<PlaceholderAdvertising>;

// An id in the layout goes before the one in the settings: 7000001 is used although 5012345 is
// set.
TEST_F(SdkIdsTest, TheScreenMayGiveItsOwnGameId) {
  m_settings.ads.android_game_id = "5012345";
  write_layout("start", R"({"elements": [{"name": "Canvas",
    "controllers": [{"class": "sdk", "fields": {"_androidGameId": "7000001"}}]}]})");
  engine().load_screen("start");
  EXPECT_EQ(m_service.game_id(), "7000001");
}

} // namespace
} // namespace zelvane::testing
