#pragma once

#include "platform/core/random_source.hpp"
#include "server/art/canvas.hpp"
#include "server/art/card_existence.hpp"
#include "server/art/collection_looks.hpp"
#include "server/art/lettering.hpp"

// How a rarity band dresses a card. Each band has its own window shape (square, rounded, cut
// corners, arched, oval), plate shape and number of pips, so that the bands differ without
// their colours.
namespace zelvane::art {

// The frame's material: flat collection colour, silver, gold, rainbow foil or night glow.
Paint frame_material(catalogue::Band band, const Palette& palette, Rect card);
Shape art_window(catalogue::Band band, Rect area);
Shape label_plate(catalogue::Band band, Rect plate);
// How the band label is printed on its plate: dark on metal, light with a rim on the others.
TextStyle label_style(catalogue::Band band, const Palette& palette, float max_width);
// One to five marks in a row centred on `centre`, more for a rarer band (normal, sup, high,
// ultra, mythical): circles, diamonds, then stars.
void draw_pips(Canvas& canvas, catalogue::Band band, Vec2 centre, Colour colour);
// Ornaments on the four corners of the frame.
void draw_corners(Canvas& canvas, catalogue::Band band, const Palette& palette, Rect card);
// The light a band casts over its art: sheen, rays, foil stripes or sparkles.
void draw_band_light(Canvas& canvas, catalogue::Band band, const Palette& palette, Rect window,
                     RandomSource& random);

} // namespace zelvane::art
