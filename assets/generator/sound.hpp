#pragma once

#include <cstddef>
#include <vector>

namespace zelvane::assets {

// Every sound of the game is written at this rate, 16 bits a sample.
inline constexpr int k_sample_rate = 44100;

// Samples from -1 to 1, the channels of one frame next to each other.
struct Sound {
  int channels = 1;
  std::vector<float> samples;

  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  double seconds() const { return static_cast<double>(frames()) / k_sample_rate; }
};

// A silent sound of `seconds`.
Sound silence(int channels, double seconds);

// Fades the last `seconds` of the sound to silence, so that a cut tail does not click.
void fade_out(Sound& sound, double seconds);

// Scales the sound so that its loudest sample reaches `peak`; a silent sound stays silent.
void normalise(Sound& sound, float peak);

} // namespace zelvane::assets
