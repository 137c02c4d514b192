/*
 * Paints three of the motifs: layered waves, a crown over a lattice, and uneven rings around a
 * sprout. Each painter covers the whole area with a gradient and then adds shapes from back to
 * front, varying their places and sizes with the random source. The order of those draws is part
 * of the picture: with the same seed, an added or moved draw changes what follows. Some shapes
 * reach beyond the area, so the painters count on the caller's clip.
 */
#include "server/art/motif_painters.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace zelvane::art {
namespace {

constexpr float k_tau = 2 * std::numbers::pi_v<float>;

// A four-pointed glint.
void glint(Canvas& canvas, Vec2 centre, float size, Colour colour) {
  canvas.fill(star(centre, 4, size, size * 0.22F, 0), colour);
}

} // namespace

void paint_flux_waves(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random) {
  canvas.fill(box(area), linear_gradient({area.left, area.top}, {area.right, area.bottom},
                                         palette.deep, palette.mid));
  const Vec2 glow = at(area, between(random, 0.2F, 0.8F), between(random, 0.2F, 0.5F));
  canvas.fill(circle(glow, area.width() * 0.5F),
              radial_gradient(glow, area.width() * 0.5F, with_alpha(palette.accent, 0.35F),
                              with_alpha(palette.accent, 0)));

  const int waves = random.range(6, 10);
  for (int wave = 0; wave < waves; ++wave) {
    // Spreads the waves from 15% to 90% of the height; 6 waves sit 15% apart. The divisor needs at
    // least two waves, which the range's lower end of 6 ensures.
    const float base = area.top + area.height() * (0.15F + 0.75F * static_cast<float>(wave) /
                                                               static_cast<float>(waves - 1));
    const float amplitude = area.height() * between(random, 0.04F, 0.12F);
    const float frequency = between(random, 0.015F, 0.04F);
    const float phase = between(random, 0, k_tau);
    const auto centre = [=](float x) {
      return base + amplitude * std::sin(x * frequency + phase) +
             amplitude * 0.35F * std::sin(x * frequency * 2.3F + phase * 1.7F);
    };
    const float thickness = between(random, 5, 20);
    const Colour colour = mix(palette.light, palette.accent, random.value() < 0.3F ? 0.8F : 0.1F);
    // The two sines together stay within 1.35 times the amplitude, so 1.4 leaves a little room:
    // for an amplitude of 20 the curve strays at most 27 and the bounds allow 28, plus the
    // thickness.
    const Rect bounds{area.left, base - amplitude * 1.4F - thickness, area.right,
                      base + amplitude * 1.4F + thickness};
    canvas.fill(along_curve(centre, thickness, bounds),
                with_alpha(colour, between(random, 0.35F, 0.7F)));
    // Shifted up by half the thickness, so the bright line follows the wave's upper edge.
    canvas.fill(along_curve([=](float x) { return centre(x) - thickness / 2; }, 1.5F, bounds),
                with_alpha(lighten(colour, 0.5F), 0.8F));
  }
  for (int particle = 0; particle < 18; ++particle) {
    const Vec2 point = at(area, random.value(), random.value());
    canvas.fill(circle(point, between(random, 1, 2.5F)), with_alpha(palette.light, 0.7F));
  }
}

void paint_crown_lattice(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random) {
  const Vec2 middle = at(area, 0.5F, between(random, 0.52F, 0.6F));
  canvas.fill(box(area), radial_gradient(middle, area.height() * 0.75F, palette.mid, palette.deep));
  draw_lattice(canvas, area, 26, with_alpha(palette.light, 0.12F));
  const int rays = 14;
  for (int ray = 0; ray < rays; ++ray) {
    const float turn = static_cast<float>(ray) / rays;
    // Each ray is 0.03 of a turn wide, about 11 degrees, with 1/14 of a turn between centres. Its
    // length is the full width of the area, so sideways rays run past the edge.
    canvas.fill(polygon({middle, on_circle(middle, area.width(), turn - 0.015F),
                         on_circle(middle, area.width(), turn + 0.015F)}),
                with_alpha(palette.light, 0.07F));
  }

  const float width = area.width() * between(random, 0.55F, 0.72F);
  const float height = width * between(random, 0.55F, 0.7F);
  const int spikes = random.range(3, 8);
  const float left = middle.x - width / 2;
  const float bottom = middle.y + height * 0.4F;
  const float shoulder = middle.y;
  std::vector<Vec2> outline_points{{left, bottom}, {left + width, bottom}};
  std::vector<Vec2> tips;
  // The base goes left to right, so these points are added right to left to close the outline
  // without crossing it. Even steps are tips and odd ones valleys: 3 spikes give 4 tips and 3
  // valleys.
  for (int step = 0; step <= 2 * spikes; ++step) {
    const float x =
        left + width - width * static_cast<float>(step) / static_cast<float>(2 * spikes);
    const float centred = std::abs(x - middle.x) / (width / 2);
    if (step % 2 == 0) {
      // Tips rise 0.62 of the height at the middle and 0.42 at the sides, where centred reaches 1.
      const Vec2 tip{x, shoulder - height * (0.62F - 0.2F * centred)};
      outline_points.push_back(tip);
      tips.push_back(tip);
    } else {
      outline_points.push_back({x, shoulder - height * 0.08F});
    }
  }
  const Colour gold = palette.light;
  const Colour dark_gold = mix(palette.light, palette.deep, 0.45F);
  canvas.fill(circle(middle, width * 0.8F),
              radial_gradient(middle, width * 0.8F, with_alpha(palette.light, 0.3F),
                              with_alpha(palette.light, 0)));
  const Shape crown = polygon(outline_points);
  canvas.fill(crown, linear_gradient({0, shoulder - height * 0.6F}, {0, bottom},
                                     lighten(gold, 0.45F), dark_gold));
  canvas.fill(outline(polygon(outline_points), 2.0F),
              with_alpha(lighten(palette.deep, 0.1F), 0.8F));
  const Rect band{left, shoulder + height * 0.08F, left + width, bottom};
  canvas.fill(box(band), linear_gradient({0, band.top}, {0, band.bottom}, dark_gold,
                                         lighten(dark_gold, -0.3F)));
  for (int gem = 0; gem < spikes; ++gem) {
    // The half slot puts each gem right below a valley: with 4 spikes on a width of 200 they sit
    // at 25, 75, 125 and 175 from the left.
    const float x = left + width * (static_cast<float>(gem) + 0.5F) / static_cast<float>(spikes);
    const Colour colour = gem % 2 == 0 ? palette.accent : hex(0x5AC8FA);
    canvas.fill(regular_polygon({x, band.centre().y}, 4, band.height() * 0.32F, 0), colour);
    canvas.fill(circle({x - 1.5F, band.centre().y - 2}, 1.5F), with_alpha(hex(0xFFFFFF), 0.8F));
  }
  for (const Vec2 tip : tips) {
    canvas.fill(circle(tip, 4.5F), lighten(gold, 0.6F));
  }
  for (int sparkle = 0; sparkle < 6; ++sparkle) {
    glint(canvas, at(area, between(random, 0.08F, 0.92F), between(random, 0.08F, 0.4F)),
          between(random, 4, 9), with_alpha(lighten(palette.light, 0.6F), 0.9F));
  }
}

void paint_origin_rings(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random) {
  const Vec2 centre = at(area, between(random, 0.4F, 0.6F), between(random, 0.45F, 0.6F));
  canvas.fill(box(area), radial_gradient(centre, area.height() * 0.8F, palette.mid, palette.deep));
  const int rings = random.range(7, 11);
  // The outermost ring gets a radius of 85% of the area's height, so it passes the top and bottom
  // edges.
  const float step = area.height() * 0.85F / static_cast<float>(rings);
  // Largest first, as each filled ring would hide the smaller ones painted before it.
  for (int ring = rings; ring >= 1; --ring) {
    const float radius = step * static_cast<float>(ring);
    const float wobble = radius * between(random, 0.03F, 0.07F);
    const float phase = between(random, 0, k_tau);
    // A whole number, so that the outline meets itself after a full turn; a fraction would leave a
    // step.
    const auto lobes = static_cast<float>(random.range(2, 6));
    const auto shape = polar_blob(
        centre,
        [=](float angle) {
          // The sines add at most 1.5 times the wobble, within the 1.6 passed as the limit below.
          return radius + wobble * std::sin(angle * lobes + phase) +
                 wobble * 0.5F * std::sin(angle * (lobes + 3) - phase);
        },
        radius + 1.6F * wobble);
    const auto shade = static_cast<float>(ring % 2);
    canvas.fill(shape, mix(mix(palette.mid, palette.deep, 0.35F),
                           mix(palette.mid, palette.light, 0.15F), shade));
    canvas.fill(outline(shape, 1.6F), with_alpha(palette.light, 0.35F));
  }
  canvas.fill(circle(centre, step * 1.6F),
              radial_gradient(centre, step * 1.6F, with_alpha(lighten(palette.light, 0.4F), 0.9F),
                              with_alpha(palette.light, 0)));
  // The sprout is measured in ring steps, so it gets smaller as the rings get more numerous.
  const Vec2 root{centre.x, centre.y + step * 0.4F};
  const Vec2 crown{centre.x + between(random, -4, 4), centre.y - step * 1.1F};
  canvas.fill(segment(root, crown, 3), mix(palette.accent, palette.deep, 0.3F));
  const float leaf = step * between(random, 0.9F, 1.3F);
  canvas.fill(lens(crown, {crown.x - leaf, crown.y - leaf * 0.45F}, leaf * 0.22F), palette.accent);
  canvas.fill(lens(crown, {crown.x + leaf, crown.y - leaf * 0.6F}, leaf * 0.22F),
              lighten(palette.accent, 0.2F));
  canvas.fill(ellipse(root, step * 0.5F, step * 0.28F), lighten(palette.light, 0.2F));
  for (int spore = 0; spore < 14; ++spore) {
    // Six steps at most keeps the spores inside the outermost ring: with 7 rings the wobble cuts
    // no more than 0.74 of a step from a radius of 7.
    const Vec2 point = on_circle(centre, step * between(random, 2, 6), random.value());
    canvas.fill(circle(point, between(random, 1, 2.2F)), with_alpha(palette.accent, 0.8F));
  }
}

} // namespace zelvane::art
