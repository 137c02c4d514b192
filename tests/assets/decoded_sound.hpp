#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace zelvane::assets::testing {

// A WAV file read back through SDL, the way the game's audio will read it.
struct DecodedSound {
  int rate = 0;
  int channels = 0;
  SDL_AudioFormat format = 0;
  std::vector<std::int16_t> samples; // channels interleaved

  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  double seconds() const { return static_cast<double>(frames()) / rate; }
  // The channels of one frame averaged, from -1 to 1.
  double mono(std::size_t frame) const {
    double sum = 0;
    for (int channel = 0; channel < channels; ++channel) {
      sum +=
          samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    }
    return sum / channels / 32768.0;
  }
};

inline std::optional<DecodedSound> decode_wav(const std::string& bytes) {
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (SDL_LoadWAV_RW(stream, 1, &format, &buffer, &length) == nullptr) {
    return std::nullopt;
  }
  DecodedSound sound{format.freq, format.channels, format.format, {}};
  if (format.format == AUDIO_S16LSB) {
    sound.samples.resize(length / 2);
    std::memcpy(sound.samples.data(), buffer, sound.samples.size() * 2);
  }
  SDL_FreeWAV(buffer);
  return sound;
}

inline double peak_of(const DecodedSound& sound) {
  int loudest = 0;
  for (const std::int16_t sample : sound.samples) {
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  return loudest / 32768.0;
}

inline double rms_of(const DecodedSound& sound) {
  double sum = 0;
  for (const std::int16_t sample : sound.samples) {
    sum += static_cast<double>(sample) * sample;
  }
  return std::sqrt(sum / static_cast<double>(sound.samples.size())) / 32768.0;
}

// Sign changes a second of the mixed-down sound: a rough measure of how bright it is.
inline double crossings_per_second(const DecodedSound& sound) {
  int crossings = 0;
  for (std::size_t frame = 1; frame < sound.frames(); ++frame) {
    if ((sound.mono(frame - 1) < 0) != (sound.mono(frame) < 0)) {
      ++crossings;
    }
  }
  return crossings / sound.seconds();
}

} // namespace zelvane::assets::testing
