#include "assets/generator/wav_writer.hpp"
#include "backend/options/options_controllers.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdl/sound_player.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"
#include "tests/support/engine_fixture.hpp"

#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace zelvane::testing {
namespace {

std::string music_screen(std::string_view clip, std::string_view name) {
  return R"({"elements": [{"name": "Music", "controllers": [{"class": "AudioManager",
    "fields": {"background": ")" +
         std::string(clip) + R"(", "name": ")" + std::string(name) + R"("}}]}]})";
}

// Screens with music, heard through the sound player over SDL's silent audio driver, which
// plays in real time, so that a restart shows as the music's position going back.
class MusicTest : public EngineTest {
protected:
  MusicTest() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    register_options_controllers(m_registry);
    std::filesystem::create_directories(m_folder / "sounds");
    for (const auto* clip : {"theme", "other"}) {
      std::ofstream(m_folder / "sounds" / (std::string(clip) + ".wav"), std::ios::binary)
          << assets::encode_wav(assets::silence(2, 5.0));
    }
    write_layout("menu", music_screen("theme", "menu"));
    write_layout("inv", music_screen("theme", "menu"));
    write_layout("booster", music_screen("other", "booster"));
    write_layout("quiet", R"({"elements": []})");
    m_preferences.set_int(keys::k_se_music, 1);
    m_player = sdl::SoundPlayer::open(m_folder / "sounds");
  }

  void show(std::string_view screen) {
    engine().load_screen(screen);
    run_frames(1);
    m_player->update(engine().screen(), &engine().music().source);
  }
  // Lets the music play a while, then its position in seconds.
  static double played_for(std::chrono::milliseconds wait) {
    std::this_thread::sleep_for(wait);
    return Mix_GetMusicPosition(nullptr);
  }

  std::unique_ptr<sdl::SoundPlayer> m_player;
};

TEST_F(MusicTest, KeepsPlayingAcrossScreensOfOneTrackAndSwitchesForAnother) {
  ASSERT_TRUE(m_player);
  show("menu");
  ASSERT_EQ(Mix_PlayingMusic(), 1);
  const double first = played_for(std::chrono::milliseconds(400));
  ASSERT_GT(first, 0.2);

  // Same name: no restart, even past a screen without music.
  show("quiet");
  show("inv");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_GE(played_for(std::chrono::milliseconds(50)), first);
  EXPECT_EQ(engine().music().source.clip(), "theme");

  // Another name: the lasting music takes that screen's track from its start.
  show("booster");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_LT(played_for(std::chrono::milliseconds(0)), first);
  EXPECT_EQ(engine().music().source.clip(), "other");
  EXPECT_EQ(engine().music().name, "booster");
}

TEST_F(MusicTest, StopsWithinAFrameOfBeingSwitchedOffAndStartsAgainOnTheNextScreen) {
  ASSERT_TRUE(m_player);
  show("menu");
  ASSERT_EQ(Mix_PlayingMusic(), 1);
  m_preferences.set_int(keys::k_se_music, 0);
  run_frames(1);
  m_player->update(engine().screen(), &engine().music().source);
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  show("inv");
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  m_preferences.set_int(keys::k_se_music, 1);
  show("inv");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(MusicTest, AMusicSwitchWithAnotherValueNeverStartsIt) {
  ASSERT_TRUE(m_player);
  m_preferences.set_int(keys::k_se_music, 2);
  show("menu");
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

} // namespace
} // namespace zelvane::testing
