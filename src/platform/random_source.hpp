#pragma once

#include <cstdint>
#include <random>

namespace zelvane {

// The game's uniform random numbers. Seeded, so that tests and `--seed` replay the same draws.
class RandomSource {
public:
  explicit RandomSource(std::uint64_t seed);
  // A seed taken from the operating system's entropy.
  static RandomSource from_entropy();

  // A uniform integer in [lo, hi); an empty range (hi <= lo) gives lo.
  int range(int lo, int hi);
  // A uniform float in [0, 1].
  float value();

private:
  std::mt19937_64 m_engine;
};

} // namespace zelvane
