/*
 * Paints four full-screen backgrounds with one shared painter, each described by a table entry of
 * colours, glow, beams, pattern and seed. An entry is wrapped in a function that keeps its own
 * copy, and the painting happens when that function is called. The layers go from back to front:
 * gradient, pattern, glow, beams, bokeh, sparkles, then the two darkening passes, so moving a step
 * changes what covers what. Bokeh and sparkles draw from one seeded generator, so their positions
 * depend on the order of its calls.
 */
#include "assets/generator/backgrounds.hpp"

#include "assets/generator/decor.hpp"
#include "server/art/motif_painters.hpp"

#include <cmath>
#include <cstdint>

namespace zelvane::assets {
namespace {

using art::Canvas;
using art::Colour;
using art::hex;
using art::Rect;
using art::Vec2;
using art::with_alpha;

constexpr float k_width = k_screen_width;
constexpr float k_height = k_screen_height;
constexpr Rect k_screen{0, 0, k_width, k_height};

// The faint pattern laid over a background's gradient.
enum class Pattern { lattice, hexagons, card_grid, none };

// The entries below fill these fields by position, so a field inserted or moved here must be
// inserted or moved in each of them too.
struct BackgroundLook {
  Colour top;
  Colour middle;
  Colour bottom;
  Colour glow;
  // In canvas pixels; the beams start from this same point.
  Vec2 glow_centre;
  float glow_radius = 0;
  Colour light;  // bokeh, sparkles and the pattern
  int beams = 0; // light beams fanning out of the glow
  Pattern pattern = Pattern::none;
  // Starts the generator behind the bokeh and the sparkles. Changing it scatters them anew and
  // leaves the other layers as they are.
  std::uint64_t seed = 0;
};

// Fills one long triangle per beam with its tip at `from`, evenly spaced round the circle and
// alternately wide and narrow. A count of 0, as the profile background has, skips the loop and
// with it the divisions by `count`.
void draw_beams(Canvas& canvas, Vec2 from, int count, Colour colour) {
  // Reach is 2496 pixels, but the fade below hits zero at t = 1 / 1.6 = 0.625, about 1560 pixels
  // out, so the straight far edge of a triangle does not show.
  const float reach = k_height * 1.3F;
  for (int i = 0; i < count; ++i) {
    const float turn = static_cast<float>(i) / static_cast<float>(count);
    // Beams cover about two fifths of the circle, so they read as light between darker gaps.
    const float half_width = (i % 2 == 0 ? 0.28F : 0.14F) / static_cast<float>(count);
    const Vec2 left = art::on_circle(from, reach, turn - half_width);
    const Vec2 right = art::on_circle(from, reach, turn + half_width);
    canvas.fill(art::polygon({from, left, right}), [from, reach, colour](Vec2 p) {
      const float t = std::hypot(p.x - from.x, p.y - from.y) / reach;
      return with_alpha(colour, colour.a * std::max(0.0F, 1 - t * 1.6F));
    });
  }
}

// Lays a honeycomb: rows 1.5 radii apart (96 pixels), columns the square root of 3 radii apart
// (about 111), and odd rows shifted by half a column so that they nest between the even ones.
void draw_hexagons(Canvas& canvas, Colour colour) {
  constexpr float k_radius = 64;
  const float row_step = k_radius * 1.5F;
  const float column_step = k_radius * std::sqrt(3.0F);
  // The limits run one radius past the canvas so that cells cut by the right and bottom edges are
  // drawn too. That gives rows 0 to 20, the last centred on y = 1920.
  for (int row = 0; static_cast<float>(row) * row_step < k_height + k_radius; ++row) {
    const float shift = row % 2 == 0 ? 0 : column_step / 2;
    for (int column = 0; static_cast<float>(column) * column_step < k_width + k_radius; ++column) {
      const Vec2 centre{static_cast<float>(column) * column_step + shift,
                        static_cast<float>(row) * row_step};
      // Drawing at radius 60 in cells of radius 64 leaves a gap of roughly 7 pixels between
      // neighbours, so their lines do not merge.
      canvas.fill(art::outline(art::regular_polygon(centre, 6, k_radius - 4, 0), 2), colour);
    }
  }
}

// Rows of faint card outlines, like a binder seen from afar.
void draw_card_grid(Canvas& canvas, Colour colour) {
  constexpr float k_card_w = 180;
  constexpr float k_card_h = 252;
  constexpr float k_gap = 36;
  for (int row = 0; static_cast<float>(row) * (k_card_h + k_gap) < k_height; ++row) {
    for (int column = 0; column < 5; ++column) {
      // Cards repeat every 216 pixels. An even row starts at -60, so its first card is cut by the
      // left edge, and an odd row starts at 30, half a card further on, like bricks.
      const float left =
          -60 + static_cast<float>(column) * (k_card_w + k_gap) + (row % 2 == 0 ? 0 : k_card_w / 2);
      const float top = 40 + static_cast<float>(row) * (k_card_h + k_gap);
      const Rect card{left, top, left + k_card_w, top + k_card_h};
      // The face gets about a third of the rim's opacity: with the 0.05 that paint_background
      // passes, that is 0.0175 under a 0.05 outline.
      canvas.fill(art::rounded_box(card, 14), with_alpha(colour, colour.a * 0.35F));
      canvas.fill(art::outline(art::rounded_box(card, 14), 2.5F), colour);
    }
  }
}

void draw_pattern(Canvas& canvas, Pattern pattern, Colour colour) {
  switch (pattern) {
  case Pattern::lattice:
    art::draw_lattice(canvas, k_screen, 90, colour);
    return;
  case Pattern::hexagons:
    draw_hexagons(canvas, colour);
    return;
  case Pattern::card_grid:
    draw_card_grid(canvas, colour);
    return;
  case Pattern::none:
    return;
  }
}

// Expects a glow radius above zero, because draw_glow divides by it.
Canvas paint_background(const BackgroundLook& look) {
  Canvas canvas(k_screen_width, k_screen_height, look.bottom);
  canvas.fill(art::box(k_screen),
              art::multi_gradient({0, 0}, {0, k_height}, {look.top, look.middle, look.bottom}));
  draw_pattern(canvas, look.pattern, with_alpha(look.light, 0.05F));
  draw_glow(canvas, look.glow_centre, look.glow_radius, look.glow);
  draw_beams(canvas, look.glow_centre, look.beams, with_alpha(look.light, 0.06F));
  // The bokeh takes its numbers first and the sparkles go on from there, so changing the 18 discs
  // also moves all 34 sparkles.
  SeededRandom random(look.seed);
  draw_bokeh(canvas, k_screen, look.light, 18, random);
  for (int i = 0; i < 34; ++i) {
    // Braces evaluate from left to right, so x is drawn before y. The margin of 20 keeps the
    // centres off the edges, though the arms of a large sparkle, up to 22 long, can still just
    // cross them.
    const Vec2 at{art::between(random, 20, k_width - 20), art::between(random, 20, k_height - 20)};
    const float size = art::between(random, 6, 22);
    draw_sparkle(canvas, at, size, with_alpha(look.light, art::between(random, 0.25F, 0.7F)));
  }
  // A darker floor under the buttons, then the vignette that pulls the eye to the middle.
  canvas.fill(art::box({0, k_height * 0.78F, k_width, k_height}),
              art::linear_gradient({0, k_height * 0.78F}, {0, k_height},
                                   with_alpha(hex(0x000000), 0), with_alpha(hex(0x000000), 0.45F)));
  draw_vignette(canvas, 0.6F);
  return canvas;
}

// The look is captured by value because the function runs long after this call has returned.
PictureAsset background(std::string name, BackgroundLook look) {
  return {"backgrounds/" + std::move(name), [look] { return png_of(paint_background(look)); }};
}

} // namespace

std::vector<PictureAsset> background_pictures() {
  return {
      background("menu", {hex(0x1B1446),
                          hex(0x3B1D72),
                          hex(0x0F0826),
                          with_alpha(hex(0xFFC36B), 0.4F),
                          {540, 560},
                          760,
                          hex(0xFFE2B0),
                          14,
                          Pattern::lattice,
                          0x3E1B}),
      background("booster", {hex(0x061A2E),
                             hex(0x0E3A5E),
                             hex(0x040B16),
                             with_alpha(hex(0x7FE3FF), 0.42F),
                             {540, 880},
                             820,
                             hex(0xBFF3FF),
                             24,
                             Pattern::none,
                             0xB005}),
      background("profile", {hex(0x0A2A2C),
                             hex(0x15605A),
                             hex(0x051416),
                             with_alpha(hex(0x8CFFD8), 0.3F),
                             {540, 620},
                             720,
                             hex(0xC8FFEC),
                             0,
                             Pattern::hexagons,
                             0x9F0F}),
      background("inventory", {hex(0x2A0E26),
                               hex(0x5C1C44),
                               hex(0x13060F),
                               with_alpha(hex(0xFF9EC4), 0.28F),
                               {540, 320},
                               760,
                               hex(0xFFD3E6),
                               10,
                               Pattern::card_grid,
                               0x1417}),
  };
}

} // namespace zelvane::assets
