/*
 * Fixes scale and margins once from the output size; both conversions then share them and flip y.
 */
#include "platform/sdl/letterbox.hpp"

#include <algorithm>

namespace zelvane::sdl {

// For 1000 by 960 the height decides: scale 0.5, origin (230, 0).
Letterbox::Letterbox(float output_width, float output_height)
    : m_scale(
          std::max(0.0F, std::min(output_width / k_canvas_width, output_height / k_canvas_height))),
      m_origin{(output_width - k_canvas_width * m_scale) / 2.0F,
               (output_height - k_canvas_height * m_scale) / 2.0F} {}

Vec2 Letterbox::to_canvas(Vec2 pixel) const {
  // An output without area has scale 0, which cannot be divided by.
  if (m_scale == 0.0F) {
    return {};
  }
  return {(pixel.x - m_origin.x) / m_scale, k_canvas_height - (pixel.y - m_origin.y) / m_scale};
}

Vec2 Letterbox::to_pixels(Vec2 canvas) const {
  return {m_origin.x + canvas.x * m_scale, m_origin.y + (k_canvas_height - canvas.y) * m_scale};
}

} // namespace zelvane::sdl
