#pragma once

#include "platform/engine/element.hpp"
#include "platform/engine/geometry.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zelvane::sdl {

// What laying out a text needs to know of its font, in pixels.
class FontMetrics {
public:
  FontMetrics() = default;
  FontMetrics(const FontMetrics&) = delete;
  FontMetrics& operator=(const FontMetrics&) = delete;
  FontMetrics(FontMetrics&&) = delete;
  FontMetrics& operator=(FontMetrics&&) = delete;
  virtual ~FontMetrics() = default;

  virtual float width(std::string_view text, int pixel_size) = 0;
  virtual float ascent(int pixel_size) = 0;
  virtual float line_height(int pixel_size) = 0;
};

// A run of a text in one colour and font size in pixels.
struct StyledRun {
  std::string text;
  Colour colour;
  int pixel_size = 0;
};

// A piece of one line in one style, at its top-left corner relative to the box's top left.
struct PlacedPiece {
  std::string text;
  Colour colour;
  int pixel_size = 0;
  Vec2 top_left;
  float width = 0.0F;
};

struct TextBlock {
  std::vector<PlacedPiece> pieces;
  float height = 0.0F;
};

// Lays runs out in lines: a line break at each "\n", words wrapped at `box_width` (no wrapping
// when it is 0 or less), each line placed by `align` in the box, pieces of different sizes on
// one line sharing the baseline. A word wider than the box stands alone on its line. Spaces
// where a line wraps and at the ends of lines take no room.
TextBlock lay_out_text(const std::vector<StyledRun>& runs, float box_width, TextAlign align,
                       FontMetrics& metrics);

} // namespace zelvane::sdl
