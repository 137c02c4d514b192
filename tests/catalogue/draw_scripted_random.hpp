#pragma once

#include "catalogue/card_numbers.hpp"
#include "platform/core/random_source.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

namespace zelvane::testing {

// A random source that answers from a script, so that a test can force each outcome of a
// draw, and that records the ranges it was asked for. A scripted value outside the asked range
// or a script that runs out fails the test. An empty range answers its lower bound without
// using the script, as every random source does.
class ScriptedRandom final : public RandomSource {
public:
  ScriptedRandom(std::vector<int> integers, std::vector<float> floats = {})
      : m_integers(integers.begin(), integers.end()), m_floats(floats.begin(), floats.end()) {}

  int range(int lo, int hi) override {
    m_ranges.emplace_back(lo, hi);
    if (hi <= lo) {
      return lo;
    }
    if (m_integers.empty()) {
      ADD_FAILURE() << "script has no integer left for [" << lo << ", " << hi << ")";
      return lo;
    }
    const int next = m_integers.front();
    m_integers.pop_front();
    EXPECT_TRUE(next >= lo && next < hi)
        << "scripted " << next << " is outside [" << lo << ", " << hi << ")";
    return next;
  }

  float value() override {
    if (m_floats.empty()) {
      ADD_FAILURE() << "script has no float left";
      return 0;
    }
    const float next = m_floats.front();
    m_floats.pop_front();
    return next;
  }

  bool used_up() const { return m_integers.empty() && m_floats.empty(); }
  const std::vector<std::pair<int, int>>& ranges() const { return m_ranges; }

private:
  std::deque<int> m_integers;
  std::deque<float> m_floats;
  std::vector<std::pair<int, int>> m_ranges;
};

// One rare slot of a regular pack and the number it draws.
struct RareSlot {
  catalogue::Band band;
  int number;
};

// The script of a regular pack: its normal cards all 1, then each rare slot rolled at the
// edges of its band (x = 20 is the lowest sup roll, y = 1 the highest ultra roll, y = 2 the
// lowest high roll) with its number.
inline ScriptedRandom script_regular_pack(const std::vector<RareSlot>& slots) {
  std::vector<int> script(10 - slots.size(), 1);
  for (const auto& slot : slots) {
    switch (slot.band) {
    case catalogue::Band::sup:
      script.insert(script.end(), {20, slot.number});
      break;
    case catalogue::Band::high:
      script.insert(script.end(), {19, 2, slot.number});
      break;
    default:
      script.insert(script.end(), {0, 1, slot.number});
    }
  }
  return {script};
}

// The rolls of one card of a special pack: r, then (when not mythical) the collection face m
// and o, then the number when its range is not empty.
struct SpecialCardRolls {
  float r;
  std::vector<int> integers;
};

inline ScriptedRandom script_special_pack(const std::vector<SpecialCardRolls>& cards) {
  std::vector<int> integers;
  std::vector<float> floats;
  for (const auto& card : cards) {
    floats.push_back(card.r);
    integers.insert(integers.end(), card.integers.begin(), card.integers.end());
  }
  return {integers, floats};
}

inline ScriptedRandom script_special_pack(const SpecialCardRolls& every_card) {
  return script_special_pack(std::vector<SpecialCardRolls>(10, every_card));
}

} // namespace zelvane::testing
