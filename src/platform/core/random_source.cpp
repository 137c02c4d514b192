#include "platform/core/random_source.hpp"

namespace zelvane {

SeededRandom::SeededRandom(std::uint64_t seed) : m_engine(seed) {}

SeededRandom SeededRandom::from_entropy() {
  std::random_device device;
  const auto high = static_cast<std::uint64_t>(device()) << 32U;
  return SeededRandom(high | device());
}

int SeededRandom::range(int lo, int hi) {
  if (hi <= lo) {
    return lo;
  }
  std::uniform_int_distribution<int> distribution(lo, hi - 1);
  return distribution(m_engine);
}

float SeededRandom::value() {
  // Drawn on 24 bits so that both 0 and 1 can come out, as the closed range promises.
  constexpr std::uint64_t k_steps = 1U << 24U;
  const auto step = m_engine() % (k_steps + 1);
  return static_cast<float>(step) / static_cast<float>(k_steps);
}

} // namespace zelvane
