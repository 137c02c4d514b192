#pragma once

#include "platform/core/random_source.hpp"
#include "server/art/canvas.hpp"

#include <optional>
#include <string>

// Small touches shared by the game's pictures: glows, sparkles, bokeh and vignettes.
namespace zelvane::assets {

// A soft round light fading to nothing at `radius`.
void draw_glow(art::Canvas& canvas, art::Vec2 centre, float radius, art::Colour colour);
// A four-pointed glint with a little halo.
void draw_sparkle(art::Canvas& canvas, art::Vec2 centre, float size, art::Colour colour);
// Out-of-focus discs of light, some with a brighter rim, scattered over `area`.
void draw_bokeh(art::Canvas& canvas, art::Rect area, art::Colour colour, int count,
                RandomSource& random);
// Darkens the picture towards its edges by up to `strength`.
void draw_vignette(art::Canvas& canvas, float strength);
// The canvas as PNG bytes.
std::optional<std::string> png_of(const art::Canvas& canvas);

} // namespace zelvane::assets
