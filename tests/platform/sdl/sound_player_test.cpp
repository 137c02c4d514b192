/*
 * Checks that a sound player makes SDL_mixer's channels follow the audio sources of the current
 * screen. Sources only record what is wanted, by play(), stop() and their volume; update() carries
 * that over to the mixer and brings back the end of a clip. The tests therefore change a source,
 * call update(), and then ask the mixer directly what is playing.
 */
#include "assets/generator/wav_writer.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/screen.hpp"
#include "platform/sdl/sound_player.hpp"
#include "tests/support/engine_fixture.hpp"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace zelvane::testing {
namespace {

constexpr const char* k_layout = R"({"elements": [
  {"name": "Beep", "audio": {"clip": "beep"}},
  {"name": "Loop", "audio": {"clip": "loop", "loop": true}},
  {"name": "Lost", "audio": {"clip": "no-such-sound"}}
]})";

// A screen of audio sources over SDL's silent audio driver, which plays in real time.
class SoundPlayerTest : public EngineTest {
protected:
  // The order matters: SDL reads the driver's name when audio is opened, so the variable is set
  // first and the player is opened last, with the sound files and the screen in place.
  SoundPlayerTest() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::create_directories(m_folder / "sounds");
    write_sound("beep", 0.05);
    write_sound("loop", 0.5);
    write_layout("sounds", k_layout);
    write_layout("quiet", R"({"elements": []})");
    engine().load_screen("sounds");
    // The result may be null, which is why the tests assert m_player before using it.
    m_player = sdl::SoundPlayer::open(m_folder / "sounds");
  }

  void write_sound(const std::string& name, double seconds) const {
    std::ofstream(m_folder / "sounds" / (name + ".wav"), std::ios::binary)
        << assets::encode_wav(assets::silence(1, seconds));
  }

  // The element must have an audio source, as the pointer is followed unchecked.
  AudioSource& source(const std::string& name) {
    return *engine().screen()->get(name).audio_source();
  }

  void update() { m_player->update(engine().screen()); }

  // The volume of the one channel that plays, or -1.
  static int playing_volume() {
    // Passing -1 changes nothing in either call: Mix_AllocateChannels(-1) returns the number of
    // channels and Mix_Volume(channel, -1) the current volume.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
      if (Mix_Playing(channel) != 0) {
        return Mix_Volume(channel, -1);
      }
    }
    return -1;
  }

  std::unique_ptr<sdl::SoundPlayer> m_player;
};

TEST_F(SoundPlayerTest, ASourcePlaysAtItsVolumeUntilStopped) {
  ASSERT_TRUE(m_player);
  source("Beep").set_volume(0.5F);
  source("Beep").play();
  update();
  EXPECT_EQ(Mix_Playing(-1), 1);
  // The source's range of 0 to 1 maps onto the mixer's 0 to MIX_MAX_VOLUME, so 0.5 gives half of
  // it.
  EXPECT_EQ(playing_volume(), MIX_MAX_VOLUME / 2);
  source("Beep").set_volume(1.0F);
  update();
  EXPECT_EQ(playing_volume(), MIX_MAX_VOLUME);
  source("Beep").stop();
  update();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundPlayerTest, AClipThatEndsStopsItsSourceSoThatItCanPlayAgain) {
  ASSERT_TRUE(m_player);
  source("Beep").play();
  update();
  // The clip lasts 0.05 seconds, but it plays in real time on a machine that may be busy. The loop
  // leaves as soon as the channel is silent, and the deadline only keeps a stuck clip from hanging
  // the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (Mix_Playing(-1) != 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(Mix_Playing(-1), 0);
  // The mixer has finished, but the source learns of it only in the next update().
  EXPECT_TRUE(source("Beep").playing());
  update();
  EXPECT_FALSE(source("Beep").playing());
  source("Beep").play();
  update();
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SoundPlayerTest, ALoopingClipPlaysOnTheMusicChannelWhileItsElementIsActive) {
  ASSERT_TRUE(m_player);
  source("Loop").play();
  update();
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // Music is separate from the numbered channels, so a looping clip takes none of them.
  EXPECT_EQ(Mix_Playing(-1), 0);
  engine().screen()->get("Loop").set_active(false);
  update();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  // Silence from an inactive element is not a stop: the source still counts as playing.
  EXPECT_TRUE(source("Loop").playing());
}

TEST_F(SoundPlayerTest, SoundsEndWithTheirScreen) {
  ASSERT_TRUE(m_player);
  source("Beep").play();
  source("Loop").play();
  update();
  // The old sources are never stopped here; the player has to notice from the new screen that they
  // are gone.
  engine().load_screen("quiet");
  update();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SoundPlayerTest, AMissingClipIsSaidOnceAndPlaysNothing) {
  ASSERT_TRUE(m_player);
  source("Lost").play();
  update();
  update();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(logged(LogLevel::warning, "no sound \"no-such-sound\""));
  source("Lost").stop();
  source("Lost").play();
  update();
  // Playing the clip again must not repeat the warning. The one found above holds the same text,
  // so this check counts on logged() leaving earlier lines out.
  EXPECT_FALSE(logged(LogLevel::warning, "no-such-sound"));
}

} // namespace
} // namespace zelvane::testing
