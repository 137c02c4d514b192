/*
 * Keeps a clip's play state as a flag and an elapsed time that advance moves on; setting a clip
 * stops playback.
 */
#include "platform/engine/audio_source.hpp"

#include <algorithm>

namespace zelvane {

void AudioSource::play() {
  m_playing = !m_clip.empty();
  m_elapsed = 0.0F;
}

void AudioSource::stop() {
  m_playing = false;
  m_elapsed = 0.0F;
}

void AudioSource::set_clip(std::string clip, std::optional<float> duration) {
  m_clip = std::move(clip);
  m_duration = duration;
  stop();
}

void AudioSource::set_volume(float volume) { m_volume = std::clamp(volume, 0.0F, 1.0F); }

void AudioSource::advance(float seconds) {
  if (!m_playing || !m_duration) {
    return;
  }
  m_elapsed += seconds;
  if (m_elapsed < *m_duration) {
    return;
  }
  // Looping by subtraction keeps the overshoot: 2.5 elapsed of a 1.0 clip leaves 0.5. A zero
  // duration would never leave the loop, so it ends instead.
  if (m_loop && *m_duration > 0.0F) {
    while (m_elapsed >= *m_duration) {
      m_elapsed -= *m_duration;
    }
  } else {
    m_playing = false;
  }
}

} // namespace zelvane
