/*
 * Paints three pictures, each from a palette, an area and a random source. Each painter first
 * covers the whole area with a background and then adds layers over it, so the order of the fills
 * is the stacking order. Large forms are sized as fractions of the area, small details mostly in
 * fixed pixels. Random values are drawn from the caller's source as the painting goes on, so
 * adding or removing a draw shifts the values that later steps receive.
 */
#include "server/art/motif_painters.hpp"

#include <array>
#include <cmath>
#include <vector>

namespace zelvane::art {

// Works from back to front: glow, clouds, scattered stars, moon, a chain of linked stars and a
// dark wavy ground that covers whatever reaches the bottom.
void paint_star_reach(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random) {
  const Vec2 glow = at(area, between(random, 0.3F, 0.7F), between(random, 0.3F, 0.6F));
  canvas.fill(box(area), radial_gradient(glow, area.height() * 0.9F, palette.mid, palette.deep));
  for (int cloud = 0; cloud < 4; ++cloud) {
    const Vec2 point = at(area, random.value(), random.value());
    const float radius = area.width() * between(random, 0.2F, 0.4F);
    // Each gradient fades to alpha 0 exactly at the circle's radius, so the cloud shows no rim.
    canvas.fill(circle(point, radius),
                radial_gradient(point, radius,
                                with_alpha(cloud % 2 == 0 ? palette.accent : palette.light, 0.12F),
                                with_alpha(palette.light, 0)));
  }
  scatter_stars(canvas, area, palette.light, 70, random);

  const float moon_radius = area.width() * between(random, 0.1F, 0.16F);
  const Vec2 moon = at(area, between(random, 0.2F, 0.8F), between(random, 0.18F, 0.35F));
  canvas.fill(circle(moon, moon_radius * 2.2F),
              radial_gradient(moon, moon_radius * 2.2F, with_alpha(palette.light, 0.25F),
                              with_alpha(palette.light, 0)));
  // Cutting an offset disc out of the moon leaves a crescent. For a radius of 100 the cut has
  // radius 85 and sits 45 right and 25 up, about 51 away, so it passes the rim at the upper right
  // and leaves about 66 at the lower left.
  canvas.fill(subtract(circle(moon, moon_radius),
                       circle({moon.x + moon_radius * 0.45F, moon.y - moon_radius * 0.25F},
                              moon_radius * 0.85F)),
              linear_gradient({moon.x - moon_radius, 0}, {moon.x + moon_radius, 0},
                              lighten(palette.accent, 0.5F), palette.accent));

  std::vector<Vec2> stars;
  const int count = random.range(5, 9);
  stars.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    stars.push_back(at(area, between(random, 0.1F, 0.9F), between(random, 0.3F, 0.75F)));
  }
  // Starts at 1 to join each star to the one before it, leaving the chain open. The lines come
  // before the stars so that the stars cover their ends.
  for (std::size_t i = 1; i < stars.size(); ++i) {
    canvas.fill(segment(stars[i - 1], stars[i], 1.2F), with_alpha(palette.light, 0.45F));
  }
  for (const Vec2 point : stars) {
    canvas.fill(circle(point, 7), with_alpha(palette.light, 0.15F));
    canvas.fill(star(point, 4, between(random, 5, 8), 1.6F, 0), lighten(palette.light, 0.5F));
  }
  // Nearly a full turn in radians, so the waves can start at any point of their cycle.
  const float phase = between(random, 0, 6.28F);
  canvas.fill(below_curve(
                  [=](float x) {
                    // Two waves of 9 and 4 pixels ride on a level one tenth of the height above
                    // the bottom, so the ground strays at most 13 pixels from it. The lambda
                    // copies area and phase because the shape stores it.
                    return area.bottom - area.height() * 0.1F - 9 * std::sin(x * 0.03F + phase) -
                           4 * std::sin(x * 0.11F + phase);
                  },
                  area.inset(-2)),
              lighten(palette.deep, -0.4F));
}

// Everything is centred on one point and sized from the shorter side, so the rings and star keep
// their proportions in any area.
void paint_mythic_sigil(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random) {
  const Vec2 centre = at(area, 0.5F, 0.5F);
  const float size = std::min(area.width(), area.height());
  canvas.fill(box(area), radial_gradient(centre, size * 0.8F, palette.mid, palette.deep));
  const int rays = random.range(16, 25);
  for (int ray = 0; ray < rays; ++ray) {
    const float turn = static_cast<float>(ray) / static_cast<float>(rays);
    // Half of a ray's share of the circle, which leaves gaps as wide as the rays: 20 rays are 0.05
    // of a turn apart and each covers 0.025.
    const float spread = 0.5F / static_cast<float>(rays);
    canvas.fill(polygon({centre, on_circle(centre, size, turn - spread * 0.5F),
                         on_circle(centre, size, turn + spread * 0.5F)}),
                with_alpha(palette.light, ray % 2 == 0 ? 0.14F : 0.06F));
  }
  canvas.fill(outline(circle(centre, size * 0.42F), 2), with_alpha(palette.accent, 0.7F));
  canvas.fill(outline(circle(centre, size * 0.33F), 1.2F), with_alpha(palette.light, 0.6F));
  const int orbs = random.range(5, 10);
  const float spin = random.value();
  for (int orb = 0; orb < orbs; ++orb) {
    // The orbs sit on the outer ring, so this radius must match the 0.42 used for it above; one
    // shared spin turns them together and keeps them evenly spaced.
    const Vec2 point =
        on_circle(centre, size * 0.42F, spin + static_cast<float>(orb) / static_cast<float>(orbs));
    canvas.fill(circle(point, 8), with_alpha(palette.accent, 0.25F));
    canvas.fill(circle(point, 3.5F), lighten(palette.accent, 0.4F));
  }
  const int points = random.range(5, 9);
  // Drawn once and used for both the filled star and its outline, which would otherwise not line
  // up.
  const float turn = random.value();
  canvas.fill(circle(centre, size * 0.36F),
              radial_gradient(centre, size * 0.36F, with_alpha(palette.light, 0.5F),
                              with_alpha(palette.light, 0)));
  canvas.fill(star(centre, points, size * 0.3F, size * 0.13F, turn),
              radial_gradient(centre, size * 0.3F, lighten(palette.light, 0.7F), palette.accent));
  canvas.fill(outline(star(centre, points, size * 0.3F, size * 0.13F, turn), 1.5F),
              with_alpha(palette.deep, 0.6F));
  canvas.fill(circle(centre, size * 0.07F), palette.deep);
  canvas.fill(circle(centre, size * 0.035F), lighten(palette.light, 0.8F));
  for (int sparkle = 0; sparkle < 10; ++sparkle) {
    const Vec2 point = at(area, random.value(), random.value());
    canvas.fill(star(point, 4, between(random, 3, 7), 1, 0), with_alpha(hex(0xFFFFFF), 0.85F));
  }
}

// Slanted stripes in the colours of seven collections, with a glowing sun and scattered small
// squares over them.
void paint_daily_medley(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random) {
  canvas.fill(box(area), palette.deep);
  const std::array<std::string_view, 7> collections{"001", "002", "003", "004",
                                                    "005", "006", "007"};
  const float stripe = area.width() / static_cast<float>(collections.size());
  const float slant = area.height() * 0.35F;
  // One stripe more on each side, so that the slant leaves no corner bare.
  for (int i = -1; i <= static_cast<int>(collections.size()); ++i) {
    // The top edge is shifted right by the full slant; moving the stripe left by half of it
    // centres the lean at mid-height.
    const float left = area.left + stripe * static_cast<float>(i) - slant / 2;
    // Wraps the two extra stripes around: -1 becomes 6 and 7 becomes 0. Adding 7 first keeps the
    // remainder from being negative. The literal 7 has to follow the size of the array, here and
    // in the draw for the small pieces below.
    const auto index = static_cast<std::size_t>((i + 7) % 7);
    const Colour colour = look_of(collections.at(index)).palette.mid;
    // The extra pixel of width overlaps the next stripe, so no background shows through the soft
    // edges; the 2 pixels above and below keep those edges outside the area.
    canvas.fill(polygon({{left + slant, area.top - 2},
                         {left + slant + stripe + 1, area.top - 2},
                         {left + stripe + 1, area.bottom + 2},
                         {left, area.bottom + 2}}),
                colour);
  }
  const Vec2 sun = at(area, 0.5F, 0.45F);
  const float size = std::min(area.width(), area.height());
  canvas.fill(circle(sun, size * 0.5F),
              radial_gradient(sun, size * 0.5F, with_alpha(palette.light, 0.9F),
                              with_alpha(palette.light, 0)));
  canvas.fill(star(sun, 12, size * 0.26F, size * 0.17F, random.value()), palette.accent);
  // Slightly smaller than the star's inner radius of 0.17, so a thin ring of the accent colour
  // stays visible around the disc.
  canvas.fill(circle(sun, size * 0.16F), lighten(palette.light, 0.3F));
  for (int piece = 0; piece < 30; ++piece) {
    const Colour colour =
        look_of(collections.at(static_cast<std::size_t>(random.range(0, 7)))).palette.light;
    canvas.fill(regular_polygon(at(area, random.value(), random.value()), 4, between(random, 2, 5),
                                random.value()),
                colour);
  }
}

} // namespace zelvane::art
