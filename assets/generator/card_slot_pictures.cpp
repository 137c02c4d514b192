/*
 * Paints two pictures of the same size as a card, both starting from a transparent canvas so that
 * the corners outside the rounded shape stay clear. The empty slot is nothing but layers of faint
 * white, which let the screen behind show through. The error card is an opaque gradient with
 * stripes, a crack, a warning sign and two lines of text, each painted over the last. Both are
 * drawn only when the function stored beside their name is called.
 */
#include "assets/generator/card_slot_pictures.hpp"

#include "assets/generator/decor.hpp"
#include "server/art/card_painter.hpp"
#include "server/art/lettering.hpp"

namespace zelvane::assets {
namespace {

using art::Canvas;
using art::hex;
using art::Rect;
using art::Vec2;
using art::with_alpha;

constexpr float k_w = art::k_card_width;
constexpr float k_h = art::k_card_height;
constexpr art::Colour k_clear{0, 0, 0, 0};

Canvas paint_empty_slot() {
  Canvas canvas(art::k_card_width, art::k_card_height, k_clear);
  // Eight pixels are kept free on each side, twice the margin of the error card.
  const Rect slot{8, 8, k_w - 8, k_h - 8};
  canvas.fill(art::rounded_box(slot, 18), with_alpha(hex(0xFFFFFF), 0.06F));
  // A soft rim: a wide faint band under a thin brighter line.
  canvas.fill(art::outline(art::rounded_box(slot.inset(4), 16), 10),
              with_alpha(hex(0xFFFFFF), 0.07F));
  canvas.fill(art::outline(art::rounded_box(slot.inset(4), 16), 3),
              with_alpha(hex(0xFFFFFF), 0.3F));
  // A faint card mark in the middle: a diamond between two smaller ones.
  const Vec2 middle = slot.centre();
  // The centre diamond reaches 34 from the middle and the small ones sit 62 away with a radius of
  // 10, which leaves about 62 - 34 - 10 = 18 pixels between their tips.
  canvas.fill(art::outline(art::regular_polygon(middle, 4, 34, 0), 3),
              with_alpha(hex(0xFFFFFF), 0.22F));
  canvas.fill(art::regular_polygon(middle + Vec2{0, -62}, 4, 10, 0),
              with_alpha(hex(0xFFFFFF), 0.16F));
  canvas.fill(art::regular_polygon(middle + Vec2{0, 62}, 4, 10, 0),
              with_alpha(hex(0xFFFFFF), 0.16F));
  return canvas;
}

Canvas paint_error_card() {
  Canvas canvas(art::k_card_width, art::k_card_height, k_clear);
  const Rect card{4, 4, k_w - 4, k_h - 4};
  canvas.fill(art::rounded_box(card, 16),
              art::linear_gradient({0, card.top}, {0, card.bottom}, hex(0x5A1620), hex(0x240709)));
  // Warning stripes along the top and bottom edges.
  canvas.set_clip(art::rounded_box(card, 16));
  for (const float top : {card.top, card.bottom - 34}) {
    canvas.fill(art::box({card.left, top, card.right, top + 34}), hex(0x1A0A0A));
    // A stripe is 20 wide, leans 34 to the right over its 34 of height, and repeats every 40. The
    // first starts 34 left of the card so that its top end meets the corner; the limit adds the
    // same 34, so stripes go on until one would start beyond the right edge.
    for (int stripe = 0; stripe * 40 < static_cast<int>(card.width()) + 34; ++stripe) {
      const float x = card.left - 34 + static_cast<float>(stripe) * 40;
      canvas.fill(art::polygon({{x, top + 34}, {x + 20, top + 34}, {x + 54, top}, {x + 34, top}}),
                  hex(0xF2C230));
    }
  }
  // The clip stays in force until it is lifted, and would otherwise cut the rim and everything
  // after it.
  canvas.set_clip(std::nullopt);
  canvas.fill(art::outline(art::rounded_box(card, 16), 4), hex(0xE0404C));
  // A crack across the face: the picture broke.
  canvas.fill(art::polygon({{card.left, 250},
                            {96, 236},
                            {132, 262},
                            {182, 226},
                            {214, 250},
                            {card.right, 232},
                            {card.right, 240},
                            {216, 258},
                            {182, 234},
                            {132, 270},
                            {96, 244},
                            {card.left, 258}}),
              with_alpha(hex(0x000000), 0.55F));
  // The warning sign.
  const Vec2 sign{k_w / 2, 150};
  const art::Shape triangle =
      art::polygon({{sign.x, sign.y - 78}, {sign.x + 88, sign.y + 70}, {sign.x - 88, sign.y + 70}});
  canvas.fill(triangle, art::linear_gradient({0, sign.y - 78}, {0, sign.y + 70}, hex(0xFFE066),
                                             hex(0xF2A516)));
  canvas.fill(art::outline(triangle, 5), hex(0x1A0A0A));
  // The bar and the dot below it form the exclamation mark.
  canvas.fill(art::segment({sign.x, sign.y - 34}, {sign.x, sign.y + 18}, 16), hex(0x1A0A0A));
  canvas.fill(art::circle({sign.x, sign.y + 44}, 9), hex(0x1A0A0A));
  auto& lettering = art::picture_lettering();
  lettering.draw(canvas, "NO PICTURE", {k_w / 2, 300},
                 art::TextStyle::rimmed(30, hex(0xFFFFFF), hex(0x2A0508), 2, k_w - 40));
  lettering.draw(canvas, "the card could not be loaded", {k_w / 2, 338},
                 art::TextStyle::plain(15, hex(0xF5B8BE), k_w - 40));
  return canvas;
}

} // namespace

std::vector<PictureAsset> card_slot_pictures() {
  // The names become file names as they stand, Empty.png and error.png, so their capitals matter
  // wherever file names are case-sensitive.
  return {
      {"Empty", [] { return png_of(paint_empty_slot()); }},
      {"error", [] { return png_of(paint_error_card()); }},
  };
}

} // namespace zelvane::assets
