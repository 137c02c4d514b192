/*
 * Makes a silent buffer and reshapes finished ones in place, working on interleaved samples; both
 * reshaping passes leave an empty sound as it is.
 */
#include "assets/generator/sound.hpp"

#include <algorithm>
#include <cmath>

namespace zelvane::assets {

Sound silence(int channels, double seconds) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * k_sample_rate));
  return {channels, std::vector<float>(frames * static_cast<std::size_t>(channels), 0.0F)};
}

void fade_out(Sound& sound, double seconds) {
  const std::size_t frames = sound.frames();
  const auto length =
      std::min(frames, static_cast<std::size_t>(std::lround(seconds * k_sample_rate)));
  const auto channels = static_cast<std::size_t>(sound.channels);
  for (std::size_t i = 0; i < length; ++i) {
    const std::size_t frame = frames - length + i;
    // With a length of 4 the gains are 4/5, 3/5, 2/5 and 1/5: the +1 makes the first faded frame
    // already quieter and spreads the steps evenly.
    const float gain = static_cast<float>(length - i) / static_cast<float>(length + 1);
    for (std::size_t channel = 0; channel < channels; ++channel) {
      sound.samples[frame * channels + channel] *= gain;
    }
  }
}

void normalise(Sound& sound, float peak) {
  float loudest = 0;
  for (const float sample : sound.samples) {
    loudest = std::max(loudest, std::abs(sample));
  }
  // Silence has no peak to scale from, and the division below would be by zero.
  if (loudest <= 0) {
    return;
  }
  const float gain = peak / loudest;
  for (float& sample : sound.samples) {
    sample *= gain;
  }
}

} // namespace zelvane::assets
