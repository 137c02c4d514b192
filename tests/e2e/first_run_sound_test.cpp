// A fresh installation, from the start screen to the first pack: the opening sound is heard
// through the sound device (SDL's silent audio driver), since the start screen turned the sound
// effects on.

#include "app/all_controllers.hpp"
#include "app/asset_folders.hpp"
#include "platform/core/random_source.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/sdl/sound_player.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"
#include "state/settings.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace zelvane {
namespace {

// Drives the real engine and sound player frame by frame, without a window or the game's own loop.
// Members are initialised in declaration order, so the stores, settings and registry stand before
// the engine that is constructed from them. The player stays null until open_first_pack opens it,
// so run_frames must not be called earlier.
class FirstRunSoundTest : public ::testing::Test {
protected:
  FirstRunSoundTest()
      : m_engine({m_preferences, m_credentials, m_random, m_settings,
                  std::filesystem::temp_directory_path(), layouts_folder()},
                 m_registry) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    m_settings.backend = BackendMode::none;
    // The engine has already been constructed with this registry, but no screen is loaded yet, so
    // the controllers are in place before a layout needs them.
    register_all_controllers(m_registry);
  }

  void run_frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      m_engine.run_frame(1.0 / 60.0);
      m_player->update(m_engine.screen());
    }
  }

  // From the start screen to the local menu and its first pack.
  void open_first_pack() {
    m_player = sdl::SoundPlayer::open(media_folder());
    ASSERT_TRUE(m_player) << "no sound device";
    m_engine.load_screen("welcome");
    run_frames(2);
    m_engine.press(m_engine.screen()->get("PlayLocal"));
    run_frames(2);
    ASSERT_EQ(m_engine.screen()->name(), "Lmenu");
    m_engine.press(m_engine.screen()->get("buy 003"));
    ASSERT_EQ(m_engine.screen()->name(), "Lbooster");
    // The press changed the screen without running a frame, so the player has not seen the booster
    // screen yet; this update hands it over without advancing game time.
    m_player->update(m_engine.screen());
  }

  bool opening_sound_plays() {
    // The source's own state is not enough: Mix_Playing(-1) counts the busy channels of the mixer,
    // so the sound must have reached the device too.
    return m_engine.screen()->get("OpenSound").audio_source()->playing() && Mix_Playing(-1) > 0;
  }

  PreferenceStore m_preferences;
  CredentialStore m_credentials;
  SeededRandom m_random{1};
  Settings m_settings;
  ControllerRegistry m_registry;
  Engine m_engine;
  std::unique_ptr<sdl::SoundPlayer> m_player;
};

TEST_F(FirstRunSoundTest, AFreshInstallationPlaysTheOpeningSound) {
  open_first_pack();
  EXPECT_EQ(m_preferences.get_int(keys::k_se_sfx), 1);
  EXPECT_EQ(m_preferences.get_int(keys::k_se_music), 1);
  EXPECT_TRUE(opening_sound_plays());
}

TEST_F(FirstRunSoundTest, SoundEffectsTurnedOffStayOff) {
  // Stored before the start screen loads, so that screen finds a choice already made.
  m_preferences.set_int(keys::k_se_sfx, 0);
  open_first_pack();
  // The music key is absent as well: with the effects key present, the start screen writes neither
  // default.
  EXPECT_FALSE(m_preferences.has(keys::k_se_music));
  EXPECT_FALSE(opening_sound_plays());
}

} // namespace
} // namespace zelvane
