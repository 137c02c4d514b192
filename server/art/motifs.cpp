/*
 * Sends a motif to its painter and holds the small helpers the painters share for placing and
 * scattering shapes. Helpers that take the random source draw from it in turn, so the number of
 * draws made before a shape affects what is painted after it. Nothing here clips, so shapes near
 * an edge can run past the area.
 */
#include "server/art/motifs.hpp"

#include "server/art/motif_painters.hpp"

namespace zelvane::art {

float between(RandomSource& random, float lo, float hi) { return lo + (hi - lo) * random.value(); }

Vec2 at(Rect area, float fx, float fy) {
  return {area.left + area.width() * fx, area.top + area.height() * fy};
}

void draw_lattice(Canvas& canvas, Rect area, float spacing, Colour colour) {
  // Both loops include their upper bound, so the grid overshoots the right and bottom edges: a
  // width of 100 with spacing 24 gives 5 columns here and centres at 0 to 120. The spacing must be
  // above zero.
  const int columns = static_cast<int>(area.width() / spacing) + 1;
  const int rows = static_cast<int>(area.height() / spacing) + 1;
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const Vec2 centre{area.left + spacing * static_cast<float>(column),
                        area.top + spacing * static_cast<float>(row)};
      canvas.fill(outline(regular_polygon(centre, 4, spacing / 2, 0), 1.1F), colour);
    }
  }
}

void scatter_stars(Canvas& canvas, Rect area, Colour colour, int count, RandomSource& random) {
  for (int i = 0; i < count; ++i) {
    const Vec2 point = at(area, random.value(), random.value());
    const float radius = between(random, 0.4F, 1.4F);
    canvas.fill(circle(point, radius), with_alpha(colour, between(random, 0.3F, 0.9F)));
  }
}

void draw_motif(Canvas& canvas, Motif motif, const Palette& palette, Rect area,
                RandomSource& random) {
  // There is no default, so a motif without a case here paints nothing.
  switch (motif) {
  case Motif::rising_sun:
    paint_rising_sun(canvas, palette, area, random);
    return;
  case Motif::flux_waves:
    paint_flux_waves(canvas, palette, area, random);
    return;
  case Motif::crown_lattice:
    paint_crown_lattice(canvas, palette, area, random);
    return;
  case Motif::stone_gate:
    paint_stone_gate(canvas, palette, area, random);
    return;
  case Motif::star_reach:
    paint_star_reach(canvas, palette, area, random);
    return;
  case Motif::origin_rings:
    paint_origin_rings(canvas, palette, area, random);
    return;
  case Motif::mire_reeds:
    paint_mire_reeds(canvas, palette, area, random);
    return;
  case Motif::mythic_sigil:
    paint_mythic_sigil(canvas, palette, area, random);
    return;
  case Motif::daily_medley:
    paint_daily_medley(canvas, palette, area, random);
    return;
  }
}

} // namespace zelvane::art
