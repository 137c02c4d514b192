#pragma once

#include "platform/engine/geometry.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace zelvane::sdl {

// A colour of components from 0 to 1 as SDL's bytes; components outside are clamped.
inline SDL_Color colour_bytes(const Colour& colour) {
  const auto byte = [](float component) {
    return static_cast<Uint8>(std::lround(std::clamp(component, 0.0F, 1.0F) * 255.0F));
  };
  return {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
}

} // namespace zelvane::sdl
