/*
 * Paints shapes and text masks onto a grid of premultiplied pixels. A fill visits the pixels
 * around the shape's bounds, turns the signed distance at each centre into coverage, multiplies it
 * by that of the clip and blends the paint's colour over what is there. Results depend on the
 * order of the calls, and a clip affects only the fills and masks drawn while it is set. Colours
 * are straight on the way in and out, and premultiplied only in storage.
 */
#include "server/art/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace zelvane::art {
namespace {

// Distances are negative inside a shape: -0.5 or less is full coverage, 0 on the edge is half, and
// 0.5 or more is none, which gives an edge one pixel wide.
float coverage_of(float distance) { return std::clamp(0.5F - distance, 0.0F, 1.0F); }

Colour premultiplied(Colour colour) {
  return {colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, colour.a};
}

} // namespace

Paint solid(Colour colour) {
  return [colour](Vec2) { return colour; };
}

Paint linear_gradient(Vec2 start, Vec2 end, Colour from, Colour to) {
  const Vec2 span = end - start;
  const float squared = span.x * span.x + span.y * span.y;
  return [=](Vec2 p) {
    const Vec2 offset = p - start;
    // The point's projection on the line, as a fraction of its length. When both ends coincide
    // there is no direction, and the start colour is used throughout.
    const float t = squared == 0 ? 0 : (offset.x * span.x + offset.y * span.y) / squared;
    return mix(from, to, std::clamp(t, 0.0F, 1.0F));
  };
}

Paint multi_gradient(Vec2 start, Vec2 end, std::vector<Colour> stops) {
  const Vec2 span = end - start;
  const float squared = span.x * span.x + span.y * span.y;
  return [=, stops = std::move(stops)](Vec2 p) {
    const Vec2 offset = p - start;
    const float t = squared == 0 ? 0 : (offset.x * span.x + offset.y * span.y) / squared;
    // At least two stops are needed, as the index below relies on it. With five stops, t = 0.6
    // scales to 2.4, which is 40% of the way from stop 2 to stop 3.
    const float scaled = std::clamp(t, 0.0F, 1.0F) * static_cast<float>(stops.size() - 1);
    // At t = 1 the index would be the last stop, which has no successor; the limit takes the last
    // pair with a fraction of 1 instead.
    const auto index = std::min(static_cast<std::size_t>(scaled), stops.size() - 2);
    return mix(stops[index], stops[index + 1], scaled - static_cast<float>(index));
  };
}

Paint radial_gradient(Vec2 centre, float radius, Colour inner, Colour outer) {
  return [=](Vec2 p) {
    const float t = std::hypot(p.x - centre.x, p.y - centre.y) / radius;
    return mix(inner, outer, std::clamp(t, 0.0F, 1.0F));
  };
}

Canvas::Canvas(int width, int height, Colour background)
    : m_width(width), m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
               premultiplied(background)) {}

// Only pixels near shape.bounds are visited, so bounds that are too small cut the shape off. The
// limits are held to the canvas, and a shape wholly outside it draws nothing.
void Canvas::fill(const Shape& shape, const Paint& paint) {
  // One pixel of margin around the box for the anti-aliased edge.
  const int left = std::max(0, static_cast<int>(std::floor(shape.bounds.left)) - 1);
  const int top = std::max(0, static_cast<int>(std::floor(shape.bounds.top)) - 1);
  const int right = std::min(m_width, static_cast<int>(std::ceil(shape.bounds.right)) + 1);
  const int bottom = std::min(m_height, static_cast<int>(std::ceil(shape.bounds.bottom)) + 1);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const Vec2 centre{static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F};
      float coverage = coverage_of(shape.distance(centre));
      // Skips the clip and the paint, both possibly costly, for pixels the shape does not touch.
      if (coverage <= 0) {
        continue;
      }
      coverage *= clip_coverage(centre);
      if (coverage > 0) {
        blend(x, y, paint(centre), coverage);
      }
    }
  }
}

void Canvas::blend_mask(const std::vector<unsigned char>& mask, int mask_width, int left, int top,
                        Colour colour) {
  if (mask_width <= 0) {
    return;
  }
  // The height follows from the mask's size; bytes left over after the last full row are ignored.
  const int mask_height = static_cast<int>(mask.size()) / mask_width;
  for (int row = 0; row < mask_height; ++row) {
    const int y = top + row;
    if (y < 0 || y >= m_height) {
      continue;
    }
    for (int column = 0; column < mask_width; ++column) {
      const int x = left + column;
      const auto index = static_cast<std::size_t>(row) * static_cast<std::size_t>(mask_width) +
                         static_cast<std::size_t>(column);
      // The position is tested pixel by pixel, so text that hangs over an edge is cut there rather
      // than wrapped into the next row.
      if (x < 0 || x >= m_width || mask[index] == 0) {
        continue;
      }
      const Vec2 centre{static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F};
      const float coverage = static_cast<float>(mask[index]) / 255.0F * clip_coverage(centre);
      blend(x, y, colour, coverage);
    }
  }
}

void Canvas::keep_only(const std::function<float(Vec2)>& keep) {
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      const float kept = std::clamp(
          keep({static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F}), 0.0F, 1.0F);
      Colour& pixel = m_pixels[index_of(x, y)];
      // With premultiplied colour all four channels shrink together, which fades the pixel without
      // changing its hue. The clip is not consulted here.
      pixel = {pixel.r * kept, pixel.g * kept, pixel.b * kept, pixel.a * kept};
    }
  }
}

Colour Canvas::pixel(int x, int y) const {
  const Colour stored = m_pixels[index_of(x, y)];
  // A fully transparent pixel has no colour to recover, and dividing by its alpha would fail. The
  // coordinates are not checked, so they must lie on the canvas.
  if (stored.a <= 0) {
    return {0, 0, 0, 0};
  }
  return {stored.r / stored.a, stored.g / stored.a, stored.b / stored.a, stored.a};
}

// Source-over blending: half-transparent white at full coverage on opaque black stores 0.5 + 0 *
// 0.5 = 0.5 for each colour and 0.5 + 1 * 0.5 = 1 for alpha. The position must be on the canvas,
// which both callers ensure.
void Canvas::blend(int x, int y, Colour colour, float coverage) {
  const Colour source = premultiplied(with_alpha(colour, colour.a * coverage));
  Colour& target = m_pixels[index_of(x, y)];
  const float keep = 1 - source.a;
  target = {source.r + target.r * keep, source.g + target.g * keep, source.b + target.b * keep,
            source.a + target.a * keep};
}

float Canvas::clip_coverage(Vec2 point) const {
  // Without a clip every point counts in full; with one, its edge is as soft as a shape's.
  return m_clip ? coverage_of(m_clip->distance(point)) : 1.0F;
}

} // namespace zelvane::art
