/*
 * Paints booster packs and card backs from a collection's palette and motif. For a pack, the id is
 * resolved to its texts and collection, then foil, seals, motif window and titles are laid over
 * each other in that order. The strip and the body come from the same full painting, cut along one
 * zigzag, and the motif is seeded from the collection id, so the two pictures match when laid
 * together. Card backs share the looks and the motif drawing but have their own layout and seed.
 */
#include "server/art/pack_painter.hpp"

#include "catalogue/pack_ids.hpp"
#include "server/art/card_painter.hpp"
#include "server/art/collection_looks.hpp"
#include "server/art/motif_painters.hpp"
#include "server/art/motifs.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace zelvane::art {
namespace {

// The wrapper covers x 26 to 334 and y 30 to 570 of the 360 by 600 picture.
constexpr float k_left = 26;
constexpr float k_right = k_pack_width - 26;
constexpr float k_top = 30;
constexpr float k_bottom = k_pack_height - 30;
constexpr float k_seal = 50;
constexpr float k_tooth = 12;
// Starts at y 120, below the tear line's lowest point at 101, so the cut does not run through the
// window.
constexpr Rect k_window{46, 120, k_pack_width - 46, 418};
constexpr Rect k_ribbon{44, 428, k_pack_width - 44, 476};

struct PackFacts {
  std::string collection_id;
  std::string title;
  std::string subtitle;
  bool special = false;
};

// Gives nothing for an id the catalogue does not know, which paint_pack passes on to its caller.
std::optional<PackFacts> facts_of(std::string_view pack_id) {
  const catalogue::PackIdForms* pack = catalogue::find_pack(pack_id);
  if (pack == nullptr) {
    return std::nullopt;
  }
  switch (pack->kind) {
  case catalogue::PackKind::daily:
    // The daily pack has no collection of its own; its look is kept under its opening id.
    return PackFacts{std::string(pack->opening_id), "Daily Pack", "10 CARDS  ·  DAILY", false};
  case catalogue::PackKind::special:
    return PackFacts{std::string(pack->collection_id), std::string(pack->display_name),
                     "SPECIAL  ·  MYTHICALS", true};
  case catalogue::PackKind::regular:
    break;
  }
  return PackFacts{std::string(pack->collection_id), std::string(pack->display_name), "10 CARDS",
                   false};
}

// Where the strip tears off: a zigzag under the top seal.
float tear_line(float x) {
  // Repeats every 16 pixels from the left edge: x 26 gives phase 0 and y 101, x 34 gives phase 0.5
  // and y 96, and x 42 is back at 101.
  const float phase = std::fmod(x - k_left, 16.0F) / 16.0F;
  return 96 + 5 * std::abs(phase * 2 - 1);
}

void paint_foil(Canvas& canvas, const Palette& palette, bool special) {
  // Reaches 8 pixels past the top and bottom; the crimped clip set by paint_pack shapes the
  // visible edge.
  const Rect body{k_left, k_top - 8, k_right, k_bottom + 8};
  canvas.fill(box(body), multi_gradient({0, body.top}, {0, body.bottom},
                                        {lighten(palette.mid, 0.15F), palette.mid,
                                         mix(palette.mid, palette.deep, 0.5F), palette.mid,
                                         mix(palette.mid, palette.deep, 0.6F)}));
  if (special) {
    // Fixed multiples wrapped into the wrapper scatter the stars without a random source, so all
    // special packs share one layout. Star 5 lands at x 26 + (356.5 - 308) = 74.5 and y 30 +
    // (689.5 - 540) = 179.5.
    for (int i = 0; i < 40; ++i) {
      const float x = k_left + std::fmod(static_cast<float>(i) * 71.3F, k_right - k_left);
      const float y = k_top + std::fmod(static_cast<float>(i) * 137.9F, k_bottom - k_top);
      canvas.fill(star({x, y}, 4, 4 + static_cast<float>(i % 3) * 2, 1, 0),
                  with_alpha(palette.light, 0.5F));
    }
  }
  // Two sheens across the foil and darker sides, so that it reads as a rounded wrapper.
  canvas.fill(polygon({{k_left, 250}, {k_right, 120}, {k_right, 190}, {k_left, 320}}),
              with_alpha(hex(0xFFFFFF), 0.16F));
  canvas.fill(polygon({{k_left, 350}, {k_right, 220}, {k_right, 240}, {k_left, 370}}),
              with_alpha(hex(0xFFFFFF), 0.1F));
  canvas.fill(box({k_left, body.top, k_left + 22, body.bottom}),
              linear_gradient({k_left, 0}, {k_left + 22, 0}, with_alpha(hex(0x000000), 0.35F),
                              with_alpha(hex(0x000000), 0)));
  canvas.fill(box({k_right - 22, body.top, k_right, body.bottom}),
              linear_gradient({k_right, 0}, {k_right - 22, 0}, with_alpha(hex(0x000000), 0.35F),
                              with_alpha(hex(0x000000), 0)));
}

void paint_seals(Canvas& canvas, const Palette& palette) {
  const Colour seal = mix(palette.mid, palette.deep, 0.55F);
  for (const Rect strip : {Rect{k_left, k_top - 8, k_right, k_top + k_seal},
                           Rect{k_left, k_bottom - k_seal, k_right, k_bottom + 8}}) {
    canvas.fill(box(strip), with_alpha(seal, 0.85F));
    // Ridges stand 6 apart, from x 29 to x 329, and stop before the right edge at 334.
    for (int ridge = 0; 3 + 6 * static_cast<float>(ridge) < k_right - k_left; ++ridge) {
      const float x = k_left + 3 + 6 * static_cast<float>(ridge);
      canvas.fill(segment({x, strip.top}, {x, strip.bottom}, 1.2F),
                  with_alpha(hex(0x000000), 0.18F));
    }
  }
  // A perforation along the tear line.
  for (int dash = 0; 4 + 9 * static_cast<float>(dash) < k_right - k_left - 4; ++dash) {
    const float x = k_left + 4 + 9 * static_cast<float>(dash);
    // Both ends come from tear_line, so the dashes follow the line paint_pack cuts along. The
    // first runs from (30, 98.5) to (34, 96).
    canvas.fill(segment({x, tear_line(x)}, {x + 4, tear_line(x + 4)}, 1.2F),
                with_alpha(palette.light, 0.45F));
  }
}

void paint_window(Canvas& canvas, const PackFacts& facts, const CollectionLook& look) {
  const Shape window = rounded_box(k_window, 16);
  SeededRandom random(picture_seed(facts.collection_id, 0));
  // The motif can spill over its rectangle, so it is held to the rounded window. The clip is
  // lifted before the rims, since the outer one lies 3 pixels outside the window.
  canvas.set_clip(window);
  draw_motif(canvas, look.motif, look.palette, k_window, random);
  canvas.set_clip(std::nullopt);
  const Colour rim = facts.special ? hex(0xF6D365) : lighten(look.palette.light, 0.3F);
  canvas.fill(outline(rounded_box(k_window, 16), 5), rim);
  canvas.fill(outline(rounded_box(k_window.inset(-3), 18), 1.2F), with_alpha(hex(0x000000), 0.5F));
}

void paint_titles(Canvas& canvas, const PackFacts& facts, const Palette& palette,
                  Lettering& lettering) {
  const float middle = k_ribbon.centre().y;
  // The ends are notched: the outer corners stick out 14 pixels, but the points at mid-height only
  // 2.
  const Shape ribbon = polygon({{k_ribbon.left - 14, k_ribbon.top},
                                {k_ribbon.right + 14, k_ribbon.top},
                                {k_ribbon.right + 2, middle},
                                {k_ribbon.right + 14, k_ribbon.bottom},
                                {k_ribbon.left - 14, k_ribbon.bottom},
                                {k_ribbon.left - 2, middle}});
  canvas.fill(ribbon, linear_gradient({0, k_ribbon.top}, {0, k_ribbon.bottom},
                                      lighten(palette.accent, 0.15F),
                                      mix(palette.accent, palette.deep, 0.35F)));
  canvas.fill(outline(ribbon, 1.5F), with_alpha(hex(0x000000), 0.5F));
  lettering.draw(
      canvas, facts.title, k_ribbon.centre(),
      TextStyle::rimmed(30, hex(0xFFFFFF), lighten(palette.deep, -0.4F), 2, k_ribbon.width() - 8));
  lettering.draw(canvas, facts.subtitle, {k_pack_width / 2.0F, 501},
                 TextStyle::rimmed(16, lighten(palette.light, 0.5F), lighten(palette.deep, -0.4F),
                                   1, k_right - k_left - 30));
  // Centred at y 51, the middle of the top seal strip, which runs from 22 to 80.
  lettering.draw(
      canvas, "ZELVANE", {k_pack_width / 2.0F, k_top + k_seal / 2 - 4},
      TextStyle::rimmed(22, lighten(palette.light, 0.6F), lighten(palette.deep, -0.5F), 2));
  const Vec2 badge{k_window.right - 6, k_window.top + 6};
  canvas.fill(circle(badge, 21), palette.deep);
  canvas.fill(outline(circle(badge, 21), 3), lighten(palette.light, 0.3F));
  const std::string_view id = facts.collection_id;
  // Shows the last three characters, so the collection id must have at least three.
  lettering.draw(canvas, id.substr(id.size() - 3), badge,
                 TextStyle::plain(14, lighten(palette.light, 0.6F), 34));
}

} // namespace

std::optional<Canvas> paint_pack(std::string_view pack_id, PackPart part, Lettering& lettering) {
  const auto facts = facts_of(pack_id);
  if (!facts) {
    return std::nullopt;
  }
  const CollectionLook look = look_of(facts->collection_id);
  Canvas canvas(k_pack_width, k_pack_height, {0, 0, 0, 0});
  // Only the foil and seals take the crimped edge; outside it the canvas keeps its transparent
  // start. The clip is dropped before paint_window, which sets and clears one of its own.
  canvas.set_clip(crimped_box({k_left, k_top, k_right, k_bottom}, k_tooth, 7));
  paint_foil(canvas, look.palette, facts->special);
  paint_seals(canvas, look.palette);
  canvas.set_clip(std::nullopt);
  paint_window(canvas, *facts, look);
  paint_titles(canvas, *facts, look.palette, lettering);
  // The two cuts add up to 1 at every point. On the line each gives 0.5; one pixel above it the
  // strip gets 1.5 and the body -0.5, so the two parts meet along the same edge.
  if (part == PackPart::torn_strip) {
    canvas.keep_only([](Vec2 p) { return tear_line(p.x) - p.y + 0.5F; });
  } else if (part == PackPart::body) {
    canvas.keep_only([](Vec2 p) { return p.y - tear_line(p.x) + 0.5F; });
  }
  return canvas;
}

Canvas paint_card_back(std::string_view collection_id, Lettering& lettering) {
  const CollectionLook look = look_of(collection_id);
  const Palette& palette = look.palette;
  const Rect card{0, 0, k_card_width, k_card_height};
  const Rect face = card.inset(12);
  Canvas canvas(k_card_width, k_card_height, palette.deep);
  canvas.fill(box(card), linear_gradient({0, 0}, {k_card_width, k_card_height},
                                         lighten(palette.mid, 0.1F), palette.deep));
  canvas.fill(rounded_box(face, 10), palette.deep);
  canvas.set_clip(rounded_box(face, 10));
  // Diamonds on the border run past the face, so this relies on the clip set just above.
  draw_lattice(canvas, face, 24, with_alpha(palette.light, 0.14F));
  const Rect emblem{60, 90, k_card_width - 60, 330};
  const Shape oval = ellipse(emblem.centre(), emblem.width() / 2, emblem.height() / 2);
  canvas.set_clip(oval);
  // The pack window passes 0 here, so -1 gives the back a seed of its own.
  SeededRandom random(picture_seed(collection_id, -1));
  draw_motif(canvas, look.motif, palette, emblem, random);
  canvas.set_clip(std::nullopt);
  canvas.fill(outline(ellipse(emblem.centre(), emblem.width() / 2, emblem.height() / 2), 6),
              lighten(palette.light, 0.2F));
  canvas.fill(
      outline(ellipse(emblem.centre(), emblem.width() / 2 + 12, emblem.height() / 2 + 12), 1.5F),
      with_alpha(palette.light, 0.6F));
  // Quarter turns clockwise from the top, placed on the thin outer ring: 0 is the top, 0.25 the
  // right. With the emblem from y 90 to 330, the top star sits at 210 - 132 = 78.
  for (const float turn : {0.0F, 0.25F, 0.5F, 0.75F}) {
    const Vec2 point =
        emblem.centre() + Vec2{std::sin(turn * 6.2832F) * (emblem.width() / 2 + 12),
                               -std::cos(turn * 6.2832F) * (emblem.height() / 2 + 12)};
    canvas.fill(star(point, 4, 11, 3, 0), lighten(palette.light, 0.4F));
  }
  canvas.fill(rounded_box({40, 352, k_card_width - 40, 392}, 8), with_alpha(hex(0x000000), 0.4F));
  lettering.draw(
      canvas, "ZELVANE", {k_card_width / 2.0F, 372},
      TextStyle::rimmed(26, lighten(palette.light, 0.5F), lighten(palette.deep, -0.5F), 2));
  lettering.draw(canvas, catalogue::display_name(collection_id), {k_card_width / 2.0F, 52},
                 TextStyle::plain(17, lighten(palette.light, 0.4F), 220));
  return canvas;
}

} // namespace zelvane::art
