#pragma once

#include "server/art/colour.hpp"
#include "server/art/shapes.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace zelvane::art {

// The colour of a paint at a point of the picture: solid fills, gradients, foil sheens.
using Paint = std::function<Colour(Vec2)>;

Paint solid(Colour colour);
// From `from` at `start` to `to` at `end`, constant beyond both ends.
Paint linear_gradient(Vec2 start, Vec2 end, Colour from, Colour to);
// Evenly spaced colour stops from `start` to `end`.
Paint multi_gradient(Vec2 start, Vec2 end, std::vector<Colour> stops);
Paint radial_gradient(Vec2 centre, float radius, Colour inner, Colour outer);

// A picture being drawn: premultiplied colour per pixel, so that transparent pack pictures and
// opaque cards blend the same way. Every fill is anti-aliased by the shape's signed distance.
class Canvas {
public:
  Canvas(int width, int height, Colour background);

  int width() const { return m_width; }
  int height() const { return m_height; }

  void fill(const Shape& shape, const Paint& paint);
  void fill(const Shape& shape, Colour colour) { fill(shape, solid(colour)); }

  // Limits every later fill to `shape` until cleared; art windows use it to keep their motif in.
  void set_clip(std::optional<Shape> clip) { m_clip = std::move(clip); }

  // Blends `colour` through a coverage mask (one byte a pixel, row after row) placed with its
  // top-left corner at (left, top); text arrives this way.
  void blend_mask(const std::vector<unsigned char>& mask, int mask_width, int left, int top,
                  Colour colour);

  // Multiplies every pixel's coverage by `keep` (0 to 1); cuts a pack picture into halves.
  void keep_only(const std::function<float(Vec2)>& keep);

  // The straight (not premultiplied) colour of a pixel, for encoding and for tests.
  Colour pixel(int x, int y) const;

private:
  std::size_t index_of(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
           static_cast<std::size_t>(x);
  }
  void blend(int x, int y, Colour colour, float coverage);
  float clip_coverage(Vec2 point) const;

  int m_width;
  int m_height;
  std::vector<Colour> m_pixels;
  std::optional<Shape> m_clip;
};

} // namespace zelvane::art
