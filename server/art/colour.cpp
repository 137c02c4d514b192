/*
 * Computes a hue with one formula per channel instead of a case for each sector of the wheel.
 */
#include "server/art/colour.hpp"

#include <cmath>

namespace zelvane::art {

Colour hue(float turn, float paleness) {
  // Whole turns drop out, so 1.25 and -0.75 both act as 0.25.
  const float h = (turn - std::floor(turn)) * 6;
  const auto channel = [h](float offset) {
    const float k = std::fmod(offset + h, 6.0F);
    // Turn 0 gives k = 5, 3 and 1 for red, green and blue, hence 1, 0 and 0: pure red.
    return 1 - std::clamp(std::min(k, 4 - k), 0.0F, 1.0F);
  };
  return mix({channel(5), channel(3), channel(1), 1}, {1, 1, 1, 1}, paleness);
}

} // namespace zelvane::art
