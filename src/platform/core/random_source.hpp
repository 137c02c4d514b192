#pragma once

#include <cstdint>
#include <random>

namespace zelvane {

// The game's uniform random numbers. An interface so that tests can script the outcomes of a
// draw; the game uses SeededRandom.
class RandomSource {
public:
  RandomSource() = default;
  RandomSource(const RandomSource&) = default;
  RandomSource& operator=(const RandomSource&) = default;
  RandomSource(RandomSource&&) = default;
  RandomSource& operator=(RandomSource&&) = default;
  virtual ~RandomSource() = default;

  // A uniform integer in [lo, hi); an empty range (hi <= lo) gives lo.
  virtual int range(int lo, int hi) = 0;
  // A uniform float in [0, 1].
  virtual float value() = 0;
};

// Seeded, so that tests and `--seed` replay the same draws.
class SeededRandom final : public RandomSource {
public:
  explicit SeededRandom(std::uint64_t seed);
  // A seed taken from the operating system's entropy.
  static SeededRandom from_entropy();

  int range(int lo, int hi) override;
  float value() override;

private:
  std::mt19937_64 m_engine;
};

} // namespace zelvane
