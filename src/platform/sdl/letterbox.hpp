#pragma once

#include "platform/engine/geometry.hpp"

namespace zelvane::sdl {

// The canvas's size in units.
inline constexpr float k_canvas_width = 1080.0F;
inline constexpr float k_canvas_height = 1920.0F;

// Where the canvas sits in an output of some pixels: scaled as large as it fits, keeping its
// shape, centred, with bars on the two sides that are left over. Pixels count from the top
// left, y down; canvas units from the bottom left, y up.
class Letterbox {
public:
  Letterbox(float output_width, float output_height);

  // Output pixels per canvas unit.
  float scale() const { return m_scale; }
  // The top-left corner of the canvas in output pixels.
  Vec2 origin() const { return m_origin; }
  float canvas_pixel_width() const { return k_canvas_width * m_scale; }
  float canvas_pixel_height() const { return k_canvas_height * m_scale; }

  Vec2 to_canvas(Vec2 pixel) const;
  Vec2 to_pixels(Vec2 canvas) const;

private:
  float m_scale;
  Vec2 m_origin;
};

} // namespace zelvane::sdl
