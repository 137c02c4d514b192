/*
 * Chooses materials, outlines, lettering and ornaments for a card by its rarity band. The first
 * group of functions returns paints, shapes and text styles for the caller to use, while the draw
 * functions put marks straight onto a canvas, where later fills cover earlier ones. Nothing is
 * kept between calls, and each choice is a switch over the band, so a new band needs a case in
 * every one of them.
 */
#include "server/art/band_dress.hpp"

#include "server/art/motif_painters.hpp"

#include <array>
#include <cmath>

namespace zelvane::art {

using catalogue::Band;

namespace {

// Five stops from corner to corner, dark and light in turn, so the frame seems to catch the light
// twice.
Paint silver(Rect card) {
  return multi_gradient(
      {card.left, card.top}, {card.right, card.bottom},
      {hex(0xB9C0C7), hex(0xF4F6F8), hex(0x9AA3AB), hex(0xE6E9EC), hex(0x87909A)});
}

Paint gold(Rect card) {
  return multi_gradient(
      {card.left, card.top}, {card.right, card.bottom},
      {hex(0xA8741A), hex(0xF6D365), hex(0xFFF4C2), hex(0xD4A02A), hex(0x8C5A10)});
}

// Foil whose hue turns along the diagonal, with a brighter sheen band.
Paint rainbow_foil(Rect card) {
  return [card](Vec2 p) {
    // Measured in card widths, with the height counting for 0.7: a card of 300 by 420 runs from 0
    // at the top left to 1.98 at the bottom right.
    const float along = (p.x - card.left + (p.y - card.top) * 0.7F) / card.width();
    // A bell curve that peaks at 0.9 and has fallen to about 0.37 at a distance of 0.2 on either
    // side.
    const float sheen = std::exp(-std::pow((along - 0.9F) * 5, 2.0F));
    return lighten(hue(along * 0.6F + 0.55F, 0.35F), 0.4F * sheen);
  };
}

Paint night_glow(const Palette& palette, Rect card) {
  // Palette and card are captured by value because the paint is called after this function has
  // returned.
  return [palette, card](Vec2 p) {
    // Runs from 0 to 1 across the card, so the sine below makes about 1.9 waves (12 / 2 pi), and
    // the accent's share swings between 0 and 0.55.
    const float along = (p.x - card.left + p.y - card.top) / (card.width() + card.height());
    const float wave = 0.5F + 0.5F * std::sin(along * 12.0F);
    return mix(mix(palette.deep, palette.mid, 0.8F), palette.accent, wave * 0.55F);
  };
}

// The marks rank the bands by rarity: ultras (ten numbers a collection) are far rarer than
// highs, whatever the order of their numbers.
int pip_count(Band band) {
  switch (band) {
  case Band::normal:
    return 1;
  case Band::sup:
    return 2;
  case Band::high:
    return 3;
  case Band::ultra:
    return 4;
  case Band::mythical:
    return 5;
  }
  // Reached only by a value outside the enumeration; the other switches that return a value end in
  // a plain fallback too.
  return 1;
}

} // namespace

Paint frame_material(Band band, const Palette& palette, Rect card) {
  switch (band) {
  case Band::normal:
    // Both ends have x = 0, so the colour changes with height alone.
    return linear_gradient({0, card.top}, {0, card.bottom}, mix(palette.mid, palette.deep, 0.15F),
                           mix(palette.mid, palette.deep, 0.55F));
  case Band::sup:
    return silver(card);
  case Band::ultra:
    return gold(card);
  case Band::high:
    return rainbow_foil(card);
  case Band::mythical:
    return night_glow(palette, card);
  }
  return solid(palette.mid);
}

Shape art_window(Band band, Rect area) {
  switch (band) {
  case Band::normal:
    return box(area);
  case Band::sup:
    return rounded_box(area, 24);
  case Band::ultra:
    return chamfered_box(area, 30);
  case Band::high:
    return arched_box(area);
  case Band::mythical:
    return ellipse(area.centre(), area.width() / 2, area.height() / 2);
  }
  return box(area);
}

Shape label_plate(Band band, Rect plate) {
  const float middle = plate.centre().y;
  // Half the height, so the slanted ends of the ultra plate run at 45 degrees: a plate 30 high has
  // its points 15 long.
  const float point = plate.height() / 2;
  switch (band) {
  case Band::normal:
    return box(plate);
  case Band::sup:
    return rounded_box(plate, plate.height() / 2);
  case Band::ultra:
    return polygon({{plate.left + point, plate.top},
                    {plate.right - point, plate.top},
                    {plate.right, middle},
                    {plate.right - point, plate.bottom},
                    {plate.left + point, plate.bottom},
                    {plate.left, middle}});
  case Band::high:
    // A ribbon with swallowtail ends.
    return polygon({{plate.left - 8, plate.top},
                    {plate.right + 8, plate.top},
                    {plate.right - 4, middle},
                    {plate.right + 8, plate.bottom},
                    {plate.left - 8, plate.bottom},
                    {plate.left + 4, middle}});
  case Band::mythical:
    // The oval and its two side stars are joined into one shape, so a single fill covers their
    // overlaps once and an outline follows the whole silhouette.
    return unite(ellipse(plate.centre(), plate.width() / 2 + 6, plate.height() / 2 + 2),
                 unite(star({plate.left - 10, middle}, 4, 13, 3.5F, 0),
                       star({plate.right + 10, middle}, 4, 13, 3.5F, 0)));
  }
  return box(plate);
}

TextStyle label_style(Band band, const Palette& palette, float max_width) {
  constexpr int k_size = 21;
  // Used only by the two rimmed styles, normal and mythical; the metal and foil plates carry plain
  // dark text.
  const Colour rim = lighten(palette.deep, -0.5F);
  switch (band) {
  case Band::sup:
    return TextStyle::plain(k_size, hex(0x27313A), max_width);
  case Band::ultra:
    return TextStyle::plain(k_size, hex(0x4A2C05), max_width);
  case Band::high:
    return TextStyle::plain(k_size, hex(0x1E1A3A), max_width);
  case Band::normal:
    return TextStyle::rimmed(k_size, lighten(palette.light, 0.7F), rim, 2, max_width);
  case Band::mythical:
    return TextStyle::rimmed(k_size, hex(0xFFFFFF), rim, 2, max_width);
  }
  return TextStyle::plain(k_size, hex(0xFFFFFF), max_width);
}

void draw_pips(Canvas& canvas, Band band, Vec2 centre, Colour colour) {
  const int count = pip_count(band);
  constexpr float k_gap = 17;
  // Half of the row's length to the left of the centre: four marks start at -25.5 and end at
  // +25.5, and a single mark sits on the centre itself.
  const float first = centre.x - k_gap * static_cast<float>(count - 1) / 2;
  for (int pip = 0; pip < count; ++pip) {
    const Vec2 point{first + k_gap * static_cast<float>(pip), centre.y};
    switch (band) {
    case Band::normal:
      canvas.fill(circle(point, 4.5F), colour);
      break;
    case Band::sup:
      canvas.fill(regular_polygon(point, 4, 6, 0), colour);
      break;
    // These three bands share one star, so only the number of marks tells them apart: three for
    // high, four for ultra, five for mythical.
    case Band::ultra:
    case Band::high:
    case Band::mythical:
      canvas.fill(star(point, 5, 7, 3, 0), colour);
      break;
    }
  }
}

void draw_corners(Canvas& canvas, Band band, const Palette& palette, Rect card) {
  // The ornaments are centred 17 inside the card's edges, which leaves room for the largest of
  // them, 10 in radius.
  const Rect inner = card.inset(17);
  const std::array<Vec2, 4> corners{Vec2{inner.left, inner.top}, Vec2{inner.right, inner.top},
                                    Vec2{inner.left, inner.bottom},
                                    Vec2{inner.right, inner.bottom}};
  for (const Vec2 corner : corners) {
    switch (band) {
    case Band::normal:
      break;
    case Band::sup:
      canvas.fill(circle(corner, 4), hex(0xF7F9FA));
      // Outlines come after their fills, here and below, because the fill would otherwise cover
      // the inner half of the line.
      canvas.fill(outline(circle(corner, 4), 1), hex(0x6B747D));
      break;
    case Band::ultra:
      canvas.fill(regular_polygon(corner, 4, 8, 0), palette.accent);
      canvas.fill(outline(regular_polygon(corner, 4, 8, 0), 1.5F), hex(0x6B4306));
      // A small highlight, up and to the left of the middle, makes the stone look lit from that
      // side.
      canvas.fill(circle({corner.x - 1.5F, corner.y - 2.5F}, 1.6F),
                  with_alpha(hex(0xFFFFFF), 0.9F));
      break;
    case Band::high:
      canvas.fill(star(corner, 5, 9, 4, 0), hex(0xFFFFFF));
      canvas.fill(outline(star(corner, 5, 9, 4, 0), 1.2F), hex(0x3A3360));
      break;
    case Band::mythical:
      // The faint disc goes down first so that the star stands on top of its own glow.
      canvas.fill(circle(corner, 10), with_alpha(palette.light, 0.3F));
      canvas.fill(star(corner, 4, 10, 2.5F, 0), lighten(palette.light, 0.6F));
      break;
    }
  }
}

// Several of these shapes reach past the window, and no clip is set here, so the caller must have
// clipped the canvas to the window. Only the mythical band takes numbers from the random source;
// the others leave its sequence untouched.
void draw_band_light(Canvas& canvas, Band band, const Palette& palette, Rect window,
                     RandomSource& random) {
  switch (band) {
  case Band::normal:
    return;
  case Band::sup:
    // A slanted stripe a fifth of the window wide, from 55-75% along the top edge to 15-35% along
    // the bottom.
    canvas.fill(polygon({{window.left + window.width() * 0.55F, window.top},
                         {window.left + window.width() * 0.75F, window.top},
                         {window.left + window.width() * 0.35F, window.bottom},
                         {window.left + window.width() * 0.15F, window.bottom}}),
                with_alpha(hex(0xFFFFFF), 0.12F));
    return;
  case Band::ultra: {
    // The rays start 20 above the window, so they are already apart where they enter it.
    const Vec2 source{window.centre().x, window.top - 20};
    for (int ray = 0; ray < 9; ++ray) {
      // Nine rays from 0.32 to 0.68 of a turn, 0.045 apart. Each is 0.024 wide, which leaves a gap
      // of 0.021 between neighbours.
      const float turn = 0.32F + 0.36F * static_cast<float>(ray) / 8.0F;
      canvas.fill(polygon({source, on_circle(source, window.height() * 1.6F, turn - 0.012F),
                           on_circle(source, window.height() * 1.6F, turn + 0.012F)}),
                  with_alpha(hex(0xFFE9A0), 0.16F));
    }
    return;
  }
  case Band::high:
    for (int stripe = 0; stripe < 6; ++stripe) {
      // Dividing by 5 spreads six stripes over the full width, from 40 left of the left edge to 40
      // left of the right one; the shift makes up for their lean to the right.
      const float x = window.left + window.width() * (static_cast<float>(stripe) / 5.0F) - 40;
      canvas.fill(polygon({{x, window.top},
                           {x + 26, window.top},
                           {x + 26 + window.height() * 0.5F, window.bottom},
                           {x + window.height() * 0.5F, window.bottom}}),
                  with_alpha(hue(static_cast<float>(stripe) / 6.0F, 0.5F), 0.13F));
    }
    return;
  case Band::mythical:
    // Clear in the middle and tinted towards the edges. Both ends use the accent colour and differ
    // only in alpha, so the fade brings in no other colour.
    canvas.fill(box(window),
                radial_gradient(window.centre(), window.height() * 0.6F,
                                with_alpha(palette.accent, 0), with_alpha(palette.accent, 0.35F)));
    for (int sparkle = 0; sparkle < 8; ++sparkle) {
      const Vec2 point = at(window, random.value(), random.value());
      canvas.fill(star(point, 4, between(random, 4, 9), 1.2F, 0), with_alpha(hex(0xFFFFFF), 0.9F));
    }
    return;
  }
}

} // namespace zelvane::art
