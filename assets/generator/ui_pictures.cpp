/*
 * Paints the controls in code, each on its own transparent canvas and from back to front, so the
 * order of the fills decides what stays visible. Positions derive from one base rectangle per
 * picture, which keeps shadows, rims and highlights aligned when it changes. The bar's frame and
 * fill are separate pictures that share one track rectangle. A clip set on a canvas holds for the
 * fills after it until it is reset.
 */
#include "assets/generator/ui_pictures.hpp"

#include "assets/generator/decor.hpp"

#include <cmath>

namespace zelvane::assets {
namespace {

using art::Canvas;
using art::hex;
using art::lighten;
using art::Rect;
using art::Vec2;
using art::with_alpha;

constexpr art::Colour k_clear{0, 0, 0, 0};
constexpr art::Colour k_gold_light = hex(0xFFE27A);
constexpr art::Colour k_gold = hex(0xF5A623);
constexpr art::Colour k_gold_deep = hex(0xB8600B);

Canvas paint_button() {
  constexpr float k_w = 600;
  constexpr float k_h = 200;
  constexpr float k_radius = 62;
  Canvas canvas(static_cast<int>(k_w), static_cast<int>(k_h), k_clear);
  // The body spans 14 to 586 across and 10 to 166 down. The larger margin below leaves room for
  // the lip, which ends at 182, and for the widest shadow, which ends at 196.5 of 200.
  const Rect body{14, 10, k_w - 14, k_h - 34};
  // A soft shadow, then the darker lip that makes the button stand up from the screen.
  for (int step = 0; step < 6; ++step) {
    const float spread = static_cast<float>(step) * 2.5F;
    // Each layer is larger than the one before, so all six overlap in the middle and only the last
    // reaches the rim, which makes the edge fade out.
    canvas.fill(art::rounded_box({body.left - spread + 4, body.top + 20 - spread,
                                  body.right + spread - 4, body.bottom + 18 + spread},
                                 k_radius + spread),
                with_alpha(hex(0x000000), 0.07F));
  }
  // The same shape as the body, 16 lower. It has to come before the body, which then covers all
  // but the strip at the bottom; the gradient spans just those 16 pixels.
  canvas.fill(art::rounded_box({body.left, body.top + 16, body.right, body.bottom + 16}, k_radius),
              art::linear_gradient({0, body.bottom}, {0, body.bottom + 16}, k_gold_deep,
                                   lighten(k_gold_deep, -0.3F)));
  canvas.fill(
      art::rounded_box(body, k_radius),
      art::multi_gradient({0, body.top}, {0, body.bottom}, {k_gold_light, k_gold, hex(0xE8891A)}));
  // The gloss over the upper half and a thin bright rim.
  canvas.fill(art::rounded_box({body.left + 18, body.top + 8, body.right - 18, body.centre().y - 4},
                               k_radius - 22),
              art::linear_gradient({0, body.top}, {0, body.centre().y},
                                   with_alpha(hex(0xFFFFFF), 0.55F),
                                   with_alpha(hex(0xFFFFFF), 0.08F)));
  // Taking the same 2 off the radius as off the rectangle keeps the rim parallel to the edge
  // around the corners.
  canvas.fill(art::outline(art::rounded_box(body.inset(2), k_radius - 2), 3),
              with_alpha(hex(0xFFF6D0), 0.7F));
  canvas.fill(art::outline(art::rounded_box(body, k_radius), 2.5F),
              with_alpha(hex(0x6B3300), 0.7F));
  return canvas;
}

Canvas paint_panel() {
  constexpr float k_w = 960;
  constexpr float k_h = 1280;
  constexpr float k_radius = 56;
  Canvas canvas(static_cast<int>(k_w), static_cast<int>(k_h), k_clear);
  const Rect frame{16, 16, k_w - 16, k_h - 16};
  // The face runs from 30 to 930 across and 30 to 1250 down, which leaves a gold border 14 wide.
  const Rect face = frame.inset(14);
  canvas.fill(art::rounded_box(frame, k_radius),
              art::multi_gradient({frame.left, frame.top}, {frame.right, frame.bottom},
                                  {k_gold_light, k_gold_deep, k_gold, k_gold_deep}));
  // The gold fill continues beneath the face, so at 0.96 opacity a trace of it tints the panel,
  // not the screen behind.
  canvas.fill(art::rounded_box(face, k_radius - 12),
              art::linear_gradient({0, face.top}, {0, face.bottom},
                                   with_alpha(hex(0x2A1E5C), 0.96F),
                                   with_alpha(hex(0x120B2E), 0.96F)));
  // A lighter header band and an inner line, so that a title sits in its own space.
  canvas.set_clip(art::rounded_box(face, k_radius - 12));
  // The band is a plain box; only the clip keeps its top corners within the rounded face.
  canvas.fill(art::box({face.left, face.top, face.right, face.top + 150}),
              art::linear_gradient({0, face.top}, {0, face.top + 150},
                                   with_alpha(hex(0x6B5BD6), 0.45F),
                                   with_alpha(hex(0x6B5BD6), 0.12F)));
  // Without this reset the line, outline and stars below would be cut to the face as well.
  canvas.set_clip(std::nullopt);
  // Lies on the lower edge of the band, at y 180, and stops 40 short of the face on both sides.
  // Its y must move with the band's height.
  canvas.fill(art::segment({face.left + 40, face.top + 150}, {face.right - 40, face.top + 150}, 3),
              with_alpha(k_gold_light, 0.5F));
  canvas.fill(art::outline(art::rounded_box(face.inset(12), k_radius - 22), 2),
              with_alpha(hex(0xFFFFFF), 0.12F));
  // Each star's centre is 34 in from two frame edges, so 20 inside the face: the first is at 50,
  // 50.
  for (const Vec2 corner :
       {Vec2{frame.left + 34, frame.top + 34}, Vec2{frame.right - 34, frame.top + 34},
        Vec2{frame.left + 34, frame.bottom - 34}, Vec2{frame.right - 34, frame.bottom - 34}}) {
    canvas.fill(art::star(corner, 4, 18, 5, 0), k_gold_light);
  }
  return canvas;
}

constexpr float k_bar_w = 840;
constexpr float k_bar_h = 90;
// Shared by both bar painters, so the fill lands inside the frame when the pictures are overlaid.
// It spans 18 to 822 across and 18 to 72 down.
constexpr Rect k_track{18, 18, k_bar_w - 18, k_bar_h - 18};

Canvas paint_bar_frame() {
  Canvas canvas(static_cast<int>(k_bar_w), static_cast<int>(k_bar_h), k_clear);
  const Rect outer{4, 4, k_bar_w - 4, k_bar_h - 4};
  // A radius of half the height turns the box into a capsule. Its edge lies 14 outside the track,
  // and that ring is what remains of the gold once the track is painted.
  canvas.fill(art::rounded_box(outer, outer.height() / 2),
              art::linear_gradient({0, outer.top}, {0, outer.bottom}, hex(0xFFE9A8), k_gold_deep));
  // Darker at the top than at the bottom, the reverse of the gold around it, so the track looks
  // sunken.
  canvas.fill(
      art::rounded_box(k_track, k_track.height() / 2),
      art::linear_gradient({0, k_track.top}, {0, k_track.bottom}, hex(0x07041A), hex(0x251A4D)));
  canvas.fill(art::outline(art::rounded_box(k_track, k_track.height() / 2), 2),
              with_alpha(hex(0x000000), 0.6F));
  return canvas;
}

Canvas paint_bar_fill() {
  Canvas canvas(static_cast<int>(k_bar_w), static_cast<int>(k_bar_h), k_clear);
  // Three pixels smaller all round, so a dark line of track stays visible between the fill and the
  // gold.
  const Rect fill = k_track.inset(3);
  const art::Shape capsule = art::rounded_box(fill, fill.height() / 2);
  canvas.fill(capsule,
              art::linear_gradient({0, fill.top}, {0, fill.bottom}, hex(0x9BFFF1), hex(0x0FA3C9)));
  // The stripes overrun both ends of the bar, and this cuts them to its round shape.
  canvas.set_clip(capsule);
  // Slanted stripes that read as motion when the bar grows.
  for (int stripe = 0; static_cast<float>(stripe) * 44 < fill.width() + fill.height(); ++stripe) {
    // Starts one bar height to the left, because a stripe leans right by that much: the first has
    // its foot at -27, outside the bar, and its top at 21, the fill's left edge. Stripes are 20
    // wide and 44 apart, and 20 of them cover the 798 pixels.
    const float x = fill.left - fill.height() + static_cast<float>(stripe) * 44;
    canvas.fill(art::polygon({{x, fill.bottom},
                              {x + 20, fill.bottom},
                              {x + 20 + fill.height(), fill.top},
                              {x + fill.height(), fill.top}}),
                with_alpha(hex(0xFFFFFF), 0.13F));
  }
  canvas.fill(art::rounded_box({fill.left + 12, fill.top + 4, fill.right - 12, fill.centre().y - 2},
                               fill.height() / 4),
              with_alpha(hex(0xFFFFFF), 0.35F));
  canvas.set_clip(std::nullopt);
  return canvas;
}

} // namespace

// The entries hold only functions, so listing them paints nothing, and each call of png paints its
// picture anew.
std::vector<PictureAsset> ui_pictures() {
  return {
      {"ui/button", [] { return png_of(paint_button()); }},
      {"ui/panel", [] { return png_of(paint_panel()); }},
      {"ui/bar_frame", [] { return png_of(paint_bar_frame()); }},
      {"ui/bar_fill", [] { return png_of(paint_bar_fill()); }},
  };
}

} // namespace zelvane::assets
