#pragma once

#include "catalogue/pack_tables.hpp"
#include "platform/core/random_source.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

namespace zelvane::testing {

// Runs a draw once for every sequence of answers to its rolls of [0, 100) (the rolls that
// decide bands) and answers every other range with its lowest value, which changes no earnings.
// Each run has the chance 1/100 per roll it made, so the earnings it collects are the pack's
// exact distribution, found by the draw code itself rather than by the odds tables.
class EnumeratingRandom final : public RandomSource {
public:
  int range(int lo, int hi) override {
    if (hi - lo != catalogue::k_rare_slot_rolls.roll_end) {
      return lo;
    }
    if (m_next == m_rolls.size()) {
      m_rolls.push_back(0);
    }
    return lo + m_rolls.at(m_next++);
  }
  float value() override { return 0; }

  // The chance of the run that just ended; moves to the next sequence. False after the last.
  bool next_run(double& chance) {
    chance = 1;
    for (std::size_t i = 0; i < m_next; ++i) {
      chance /= catalogue::k_rare_slot_rolls.roll_end;
    }
    m_rolls.resize(m_next);
    m_next = 0;
    while (!m_rolls.empty() && ++m_rolls.back() == catalogue::k_rare_slot_rolls.roll_end) {
      m_rolls.pop_back();
    }
    return !m_rolls.empty();
  }

private:
  std::vector<int> m_rolls;
  std::size_t m_next = 0;
};

// Runs `draw` once for every sequence of rolls and hands `take` what the run drew with the
// run's chance.
template <typename Draw, typename Take> void for_every_run(const Draw& draw, const Take& take) {
  EnumeratingRandom random;
  bool more = true;
  while (more) {
    const auto drawn = draw(random);
    double chance = 0;
    more = random.next_run(chance);
    take(drawn, chance);
  }
}

// The chance of each amount of earnings over every run of `draw`.
inline std::map<int, double> enumerate_earnings(const std::function<int(RandomSource&)>& draw) {
  std::map<int, double> chances;
  for_every_run(draw, [&](int earnings, double chance) { chances[earnings] += chance; });
  return chances;
}

// The share of packs that earn less than `earnings`.
inline double share_below(const std::map<int, double>& chances, int earnings) {
  double share = 0;
  for (const auto& [amount, chance] : chances) {
    if (amount < earnings) {
      share += chance;
    }
  }
  return share;
}

} // namespace zelvane::testing
