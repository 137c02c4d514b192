#pragma once

#include <optional>
#include <string>

namespace zelvane {

// A sound player on an element. The engine keeps its state; the platform's audio output plays
// what it says. A clip without a known duration plays until stopped.
class AudioSource {
public:
  void play();
  void stop();
  bool playing() const { return m_playing; }

  const std::string& clip() const { return m_clip; }
  void set_clip(std::string clip, std::optional<float> duration = std::nullopt);
  float volume() const { return m_volume; }
  void set_volume(float volume);
  bool loop() const { return m_loop; }
  void set_loop(bool loop) { m_loop = loop; }

  // Advances playback by `seconds` of game time; a clip of known duration ends by itself.
  void advance(float seconds);

private:
  std::string m_clip;
  std::optional<float> m_duration;
  float m_volume = 1.0F;
  bool m_loop = false;
  bool m_playing = false;
  float m_elapsed = 0.0F;
};

} // namespace zelvane
