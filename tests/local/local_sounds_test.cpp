#include "tests/local/local_screen_fixture.hpp"

#include "backend/options/options_controllers.hpp"
#include "local/local_booster_generator.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <functional>
#include <string>
#include <vector>

namespace zelvane::local::testing {
namespace {

class LocalSoundsTest : public LocalScreenTest {
protected:
  // The local menu carries the settings panel of the options as well.
  LocalSoundsTest() { register_options_controllers(m_registry); }

  void open_pack() {
    m_preferences.set_text(keys::k_coll, "003");
    m_preferences.set_text(keys::k_cardspacket, "1|2|9994|4|5|6|7|8|9|10|");
    m_preferences.set_int(keys::k_remains, 10);
    m_preferences.set_int(keys::k_earns, 320);
    engine().load_screen("Lbooster");
    run_seconds(2.1);
  }
  void tap_card() {
    press("TapToReveal");
    run_seconds(0.9);
    for (const auto& url : m_http.pending()) {
      m_http.answer(url);
    }
    run_frames(2);
  }
  // A sound that played before the step under test must not be taken for one played by it.
  void silence(std::string_view sound) { get(sound).audio_source()->stop(); }
  bool playing(std::string_view sound) { return get(sound).audio_source()->playing(); }
};

struct SoundCase {
  std::string name;
  std::string sound;
  std::function<void()> act;
};

// Each sound of the local screens, after the step that plays it; every step leaves the screen
// that holds the sound on show.
TEST_F(LocalSoundsTest, EverySoundFollowsTheSoundEffectsSetting) {
  const std::vector<SoundCase> cases = {
      {"pack opens", "OpenSound", [this] { open_pack(); }},
      {"first card", "WhoopSound",
       [this] {
         open_pack();
         press("TapToReveal");
       }},
      {"reveal all", "WhoopSound",
       [this] {
         open_pack();
         tap_card();
         silence("WhoopSound");
         press("RevealAll");
       }},
      {"last card", "WhoopSound",
       [this] {
         open_pack();
         for (int card = 1; card < 10; ++card) {
           tap_card();
         }
         silence("WhoopSound");
         tap_card();
       }},
      {"earnings", "EarnSound",
       [this] {
         open_pack();
         tap_card();
         press("RevealAll");
         run_seconds(1.5);
       }},
      {"pack refused", "ButtonSound",
       [this] {
         engine().load_screen("Lmenu");
         m_preferences.set_float(keys::k_local_money, 0);
         press("buy 003");
       }},
      {"daily pack refused", "ButtonSound",
       [this] {
         engine().load_screen("Lmenu");
         m_preferences.set_text(keys::k_local_daily_day, LocalBoosterGenerator::today());
         m_preferences.set_int(keys::k_local_daily_opened, 3);
         press("buy 999");
       }},
  };
  for (const int sfx : {0, 1}) {
    for (const auto& tested : cases) {
      m_preferences.set_int(keys::k_se_sfx, sfx);
      tested.act();
      EXPECT_EQ(playing(tested.sound), sfx == 1) << tested.name << " with SE:SFX " << sfx;
    }
  }
}

// The switch of the local menu's settings panel, as a player uses it.
TEST_F(LocalSoundsTest, TheSettingsSwitchSilencesTheMenuAndTurnsItBackOn) {
  m_preferences.set_int(keys::k_se_sfx, 1);
  m_preferences.set_float(keys::k_local_money, 0);
  engine().load_screen("Lmenu");
  for (const bool heard : {false, true}) {
    press("SettingsButton");
    run_seconds(0.5);
    press("SoundSfx");
    press("SettingsBack");
    run_seconds(0.5);
    silence("ButtonSound");
    press("buy 003");
    EXPECT_EQ(playing("ButtonSound"), heard) << get("sesfxtext").text();
  }
}

} // namespace
} // namespace zelvane::local::testing
