#pragma once

#include <cstdint>

namespace zelvane {
class Screen;
}

namespace zelvane::sdl {

// A fingerprint of everything a frame of `screen` draws: which elements are drawn, where and
// how large, and their pictures, colours, fills, glow and texts. Two frames with the same
// fingerprint look the same, so the second need not be drawn. A null screen is black.
std::uint64_t frame_look(const Screen* screen);

} // namespace zelvane::sdl
