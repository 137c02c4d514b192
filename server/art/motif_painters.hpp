#pragma once

#include "platform/core/random_source.hpp"
#include "server/art/canvas.hpp"
#include "server/art/collection_looks.hpp"

// One painter per motif; draw_motif picks among them.
namespace zelvane::art {

void paint_rising_sun(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random);
void paint_stone_gate(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random);
void paint_mire_reeds(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random);
void paint_flux_waves(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random);
void paint_crown_lattice(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random);
void paint_origin_rings(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random);
void paint_star_reach(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random);
void paint_mythic_sigil(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random);
void paint_daily_medley(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random);

// A float drawn uniformly from [lo, hi].
float between(RandomSource& random, float lo, float hi);
// The point at fractions (fx, fy) of `area`.
Vec2 at(Rect area, float fx, float fy);
// A grid of diamond outlines `spacing` pixels apart over `area`.
void draw_lattice(Canvas& canvas, Rect area, float spacing, Colour colour);
// Faint points of light scattered over `area`.
void scatter_stars(Canvas& canvas, Rect area, Colour colour, int count, RandomSource& random);

} // namespace zelvane::art
