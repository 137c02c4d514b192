#pragma once

namespace zelvane {

class Engine;

// The headless engine's clock: frames of exactly 1/60 s of game and real time, no window.
inline constexpr double k_headless_frame_seconds = 1.0 / 60.0;

// The number of frames that cover `seconds` (at least that long; none for zero or less).
long headless_frames_for(double seconds);
// Runs frames of 1/60 s covering `seconds`.
void advance_headless(Engine& engine, double seconds);

} // namespace zelvane
