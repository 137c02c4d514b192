#include "platform/headless/headless_clock.hpp"

#include "platform/engine/engine.hpp"

#include <cmath>

namespace zelvane {

long headless_frames_for(double seconds) {
  if (!(seconds > 0.0)) {
    return 0;
  }
  // Tolerates the rounding of decimal seconds: 0.5 s is 30 frames, not 31.
  return static_cast<long>(std::ceil(seconds / k_headless_frame_seconds - 1e-6));
}

void advance_headless(Engine& engine, double seconds) {
  for (long frame = headless_frames_for(seconds); frame > 0; --frame) {
    engine.run_frame(k_headless_frame_seconds);
  }
}

} // namespace zelvane
