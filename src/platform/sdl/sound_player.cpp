/*
 * Matches the mixer's output to what the audio sources say, once per update. Each update first
 * notes which channels have fallen silent, then gathers the sources on active elements plus the
 * lasting one, brings each in line, and finally silences sounds whose source was not met. The link
 * between updates is the map from source to sound, whose channel number is a real mixer channel
 * when 0 or more and a state when negative. Clips are loaded on first use and kept until the
 * player is destroyed.
 */
#include "platform/sdl/sound_player.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/screen.hpp"
#include "platform/sdl/asset_files.hpp"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace zelvane::sdl {

namespace {

constexpr int k_channels = 16;
constexpr int k_sample_rate = 44100;
// At 44100 samples a second, 1024 samples are about 23 ms of sound.
constexpr int k_buffer_samples = 1024;
// Marks a sound whose channel fell silent since the last update.
constexpr int k_ended = -3;

int mixer_volume(const AudioSource& source) {
  // SDL_mixer's full volume is 128, so a source at 0.3 gives 38.4, rounded to 38.
  return static_cast<int>(std::lround(source.volume() * MIX_MAX_VOLUME));
}

// The audio sources on active elements, in tree order.
void collect_sources(Element& element, std::vector<AudioSource*>& sources) {
  // Returning before the children leaves out the whole subtree, so update silences the sounds of
  // everything below an inactive element.
  if (!element.active()) {
    return;
  }
  if (auto* source = element.audio_source()) {
    sources.push_back(source);
  }
  for (const auto& child : element.children()) {
    collect_sources(*child, sources);
  }
}

} // namespace

std::unique_ptr<SoundPlayer> SoundPlayer::open(std::filesystem::path folder) {
  // The audio subsystem starts in a member initialiser, so its failure is caught here as well as
  // that of opening the device.
  try {
    return std::unique_ptr<SoundPlayer>(new SoundPlayer(std::move(folder)));
  } catch (const std::runtime_error& failure) {
    log().warning(std::string("no sound: ") + failure.what());
    return nullptr;
  }
}

SoundPlayer::SoundPlayer(std::filesystem::path folder) : m_folder(std::move(folder)) {
  if (Mix_OpenAudio(k_sample_rate, MIX_DEFAULT_FORMAT, 2, k_buffer_samples) != 0) {
    throw std::runtime_error(std::string("the sound device cannot be opened: ") + Mix_GetError());
  }
  Mix_AllocateChannels(k_channels);
}

SoundPlayer::~SoundPlayer() {
  // Playback stops before the clips it reads are freed, and the clips are freed before the mixer
  // closes. The SDL libraries, the first member, are released last.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  m_chunks.clear();
  m_musics.clear();
  Mix_CloseAudio();
}

void SoundPlayer::update(Screen* screen, AudioSource* lasting) {
  // Endings are read before anything starts, since a new sound may take a channel that has
  // just fallen silent.
  for (auto& [source, sound] : m_sounds) {
    if (sound.channel >= 0 && Mix_Playing(sound.channel) == 0) {
      sound.channel = k_ended;
    }
  }
  std::vector<AudioSource*> sources;
  if (screen != nullptr) {
    collect_sources(screen->root(), sources);
  }
  if (lasting != nullptr) {
    sources.push_back(lasting);
  }
  std::set<const AudioSource*> present;
  for (auto* source : sources) {
    update_source(*source, present);
  }
  for (auto it = m_sounds.begin(); it != m_sounds.end();) {
    // The source of a leftover entry may already be destroyed, so its pointer is compared here and
    // in silence but never followed.
    if (present.contains(it->first)) {
      ++it;
    } else {
      silence(it->first, it->second);
      it = m_sounds.erase(it);
    }
  }
}

void SoundPlayer::update_source(AudioSource& source, std::set<const AudioSource*>& present) {
  present.insert(&source);
  auto found = m_sounds.find(&source);
  // After a change of clip the old entry goes and the new clip starts within this same call.
  if (found != m_sounds.end() && (!source.playing() || found->second.clip != source.clip())) {
    silence(&source, found->second);
    m_sounds.erase(found);
    found = m_sounds.end();
  }
  if (!source.playing()) {
    return;
  }
  if (found == m_sounds.end()) {
    m_sounds[&source] = start(source);
    return;
  }
  auto& sound = found->second;
  if (sound.channel == k_ended) {
    // Dropping the entry together with the stop lets a later play count as a new start.
    source.stop();
    m_sounds.erase(found);
  } else if (sound.channel >= 0) {
    Mix_Volume(sound.channel, mixer_volume(source));
  } else if (sound.channel == k_music && m_music_owner == &source) {
    Mix_VolumeMusic(mixer_volume(source));
  }
}

SoundPlayer::Sound SoundPlayer::start(const AudioSource& source) {
  const auto& clip = source.clip();
  if (source.loop()) {
    auto* looped = music(clip);
    if (looped == nullptr || Mix_PlayMusic(looped, -1) != 0) {
      // A failed start is still recorded, so that it is not tried again every frame while the
      // source goes on playing the same clip.
      return {clip, k_silent};
    }
    if (m_music_owner != nullptr && m_music_owner != &source) {
      // The displaced source keeps its entry, marked silent. Without the entry it would start
      // again at its next update, and two looping sources would take the music from each other.
      m_sounds[m_music_owner].channel = k_silent;
    }
    m_music_owner = &source;
    Mix_VolumeMusic(mixer_volume(source));
    return {clip, k_music};
  }
  auto* sample = chunk(clip);
  // The mixer picks a free channel and returns -1 when all 16 are busy; the sound is then skipped,
  // not queued.
  const int channel = sample == nullptr ? -1 : Mix_PlayChannel(-1, sample, 0);
  if (channel < 0) {
    return {clip, k_silent};
  }
  Mix_Volume(channel, mixer_volume(source));
  return {clip, channel};
}

void SoundPlayer::silence(const AudioSource* source, const Sound& sound) {
  if (sound.channel >= 0) {
    Mix_HaltChannel(sound.channel);
  } else if (sound.channel == k_music && m_music_owner == source) {
    Mix_HaltMusic();
    m_music_owner = nullptr;
  }
}

std::optional<std::filesystem::path> SoundPlayer::clip_file(const std::string& clip) {
  auto file = asset_file(m_folder, clip, ".wav");
  if (!file || !std::filesystem::is_regular_file(*file)) {
    log().warning("no sound \"" + clip + "\"");
    return std::nullopt;
  }
  return file;
}

Mix_Chunk* SoundPlayer::chunk(const std::string& clip) {
  if (const auto found = m_chunks.find(clip); found != m_chunks.end()) {
    return found->second.get();
  }
  const auto file = clip_file(clip);
  ChunkHandle loaded(file ? Mix_LoadWAV(file->c_str()) : nullptr);
  if (file && !loaded) {
    log().warning("the sound \"" + clip + "\" cannot be read: " + Mix_GetError());
  }
  // Remembered when missing too, so that it is looked for once.
  return (m_chunks[clip] = std::move(loaded)).get();
}

// Looping clips have a cache of their own because the mixer plays music from another type than
// samples. A clip used both ways is loaded once for each.
Mix_Music* SoundPlayer::music(const std::string& clip) {
  if (const auto found = m_musics.find(clip); found != m_musics.end()) {
    return found->second.get();
  }
  const auto file = clip_file(clip);
  MusicHandle loaded(file ? Mix_LoadMUS(file->c_str()) : nullptr);
  if (file && !loaded) {
    log().warning("the music \"" + clip + "\" cannot be read: " + Mix_GetError());
  }
  return (m_musics[clip] = std::move(loaded)).get();
}

} // namespace zelvane::sdl
