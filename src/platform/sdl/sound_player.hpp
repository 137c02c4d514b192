#pragma once

#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sdl_libraries.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace zelvane {
class AudioSource;
class Screen;
} // namespace zelvane

namespace zelvane::sdl {

// Plays what the screen's audio sources say, through the sound device: a clip NAME is the file
// <folder>/NAME.wav. Clips that loop play on the music channel, one at a time (the latest wins);
// the others on channels of their own, at the source's volume. A source stopped, changed to
// another clip, gone with its element or on an inactive element falls silent. When a clip
// that does not loop ends, its source is stopped, so that playing it again is heard again.
class SoundPlayer {
public:
  // Null, with a warning in the log, when there is no sound device.
  static std::unique_ptr<SoundPlayer> open(std::filesystem::path folder);

  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;
  SoundPlayer(SoundPlayer&&) = delete;
  SoundPlayer& operator=(SoundPlayer&&) = delete;
  ~SoundPlayer();

  // After each frame: starts, keeps, changes or ends the sounds of `screen`'s sources and of
  // `lasting`, a source that outlives screens, so that its sound goes on across them.
  void update(Screen* screen, AudioSource* lasting = nullptr);

private:
  struct Sound {
    std::string clip;
    int channel = k_silent; // a mixer channel, k_music, or k_silent
  };
  static constexpr int k_music = -1;
  static constexpr int k_silent = -2;

  explicit SoundPlayer(std::filesystem::path folder);
  void update_source(AudioSource& source, std::set<const AudioSource*>& present);
  Sound start(const AudioSource& source);
  void silence(const AudioSource* source, const Sound& sound);
  Mix_Chunk* chunk(const std::string& clip);
  Mix_Music* music(const std::string& clip);
  std::optional<std::filesystem::path> clip_file(const std::string& clip);

  SdlLibraries m_libraries{SDL_INIT_AUDIO};
  std::filesystem::path m_folder;
  std::map<std::string, ChunkHandle> m_chunks;
  std::map<std::string, MusicHandle> m_musics;
  std::map<const AudioSource*, Sound> m_sounds;
  const AudioSource* m_music_owner = nullptr;
};

} // namespace zelvane::sdl
