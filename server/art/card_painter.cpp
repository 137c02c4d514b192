/*
 * Paints a card face from back to front: border, face, art window, name bar, label plate, number,
 * pips and corners. The collection picks the palette and motif, the band picks the material and
 * shapes, and a seed made from the collection id and number drives the random details. Later
 * layers cover earlier ones, so the order of the calls is part of the picture.
 */
#include "server/art/card_painter.hpp"

#include "catalogue/pack_ids.hpp"
#include "server/art/band_dress.hpp"
#include "server/art/collection_looks.hpp"
#include "server/art/motifs.hpp"

#include <string>

namespace zelvane::art {
namespace {

// Layout in pixels as left, top, right, bottom. The face starts 10 inside the card, which leaves a
// border of that width showing the frame material.
constexpr Rect k_card{0, 0, k_card_width, k_card_height};
constexpr Rect k_face{10, 10, k_card_width - 10, k_card_height - 10};
constexpr Rect k_name_bar{22, 20, k_card_width - 22, 50};
constexpr Rect k_window{22, 58, k_card_width - 22, 300};
constexpr Rect k_plate{82, 313, k_card_width - 82, 347};
constexpr float k_number_line = 369;
constexpr float k_pip_line = 393;

} // namespace

// The name's bytes go in first, then the number as four bytes, low byte first. Shifting makes that
// order independent of the machine: 258 feeds in 2, 1, 0, 0. A change here gives every card a
// different picture.
std::uint64_t picture_seed(std::string_view name, int number) {
  // FNV-1a: stable everywhere, unlike std::hash.
  std::uint64_t hash = 14695981039346656037ULL;
  const auto mix_in = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  };
  for (const char letter : name) {
    mix_in(static_cast<unsigned char>(letter));
  }
  const auto value = static_cast<std::uint32_t>(number);
  for (unsigned shift = 0; shift < 32; shift += 8) {
    mix_in(static_cast<unsigned char>((value >> shift) & 0xFFU));
  }
  return hash;
}

Canvas paint_card(std::string_view collection_id, catalogue::Band band, int number,
                  Lettering& lettering) {
  const CollectionLook look = look_of(collection_id);
  const Palette& palette = look.palette;
  // The motif and the band light draw from this one generator in turn, so an extra draw in the
  // motif also changes the light.
  SeededRandom random(picture_seed(collection_id, number));
  Canvas canvas(k_card_width, k_card_height, palette.deep);

  // One paint serves the border, the window frame and the plate, and it is laid out over the whole
  // card.
  const Paint material = frame_material(band, palette, k_card);
  canvas.fill(box(k_card), material);
  canvas.fill(rounded_box(k_face, 10),
              linear_gradient({0, k_face.top}, {0, k_face.bottom}, lighten(palette.deep, 0.08F),
                              lighten(palette.deep, -0.35F)));
  canvas.fill(outline(rounded_box(k_face, 10), 1.5F), with_alpha(hex(0x000000), 0.45F));

  const Shape window = art_window(band, k_window);
  canvas.set_clip(window);
  draw_motif(canvas, look.motif, palette, k_window, random);
  draw_band_light(canvas, band, palette, k_window, random);
  // The clip has to go before the frame and everything after it is drawn, or they would be cut to
  // the window.
  canvas.set_clip(std::nullopt);
  canvas.fill(outline(window, 5), material);
  canvas.fill(outline(art_window(band, k_window.inset(-2.5F)), 1.2F),
              with_alpha(hex(0x000000), 0.5F));

  canvas.fill(rounded_box(k_name_bar, 6), with_alpha(hex(0x000000), 0.35F));
  lettering.draw(canvas, catalogue::display_name(collection_id), k_name_bar.centre(),
                 TextStyle::rimmed(19, lighten(palette.light, 0.6F), lighten(palette.deep, -0.5F),
                                   2, k_name_bar.width() - 16));

  // The plate is 136 wide (82 to 218), so the label below gets 124 after the margin of 12.
  const Shape plate = label_plate(band, k_plate);
  canvas.fill(plate, material);
  canvas.fill(outline(label_plate(band, k_plate), 1.5F), with_alpha(hex(0x000000), 0.55F));
  lettering.draw(canvas, band_label(band), {k_plate.centre().x, k_plate.centre().y},
                 label_style(band, palette, k_plate.width() - 12));

  lettering.draw(canvas, "No. " + std::to_string(number), {k_card_width / 2.0F, k_number_line},
                 TextStyle::plain(17, lighten(palette.light, 0.4F), 200));
  draw_pips(canvas, band, {k_card_width / 2.0F, k_pip_line}, lighten(palette.light, 0.3F));
  draw_corners(canvas, band, palette, k_card);
  return canvas;
}

} // namespace zelvane::art
