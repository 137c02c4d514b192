/*
 * Paints three landscapes for the art window, each from the far background to the foreground, so
 * later fills cover earlier ones. Positions and main sizes are fractions of `area`, varied by the
 * random source, while fine details use fixed pixel sizes; y grows downwards. The random source is
 * shared and advances with each draw, so adding, removing or moving a draw changes everything
 * after it. Several shapes reach past `area`, and trimming them is left to the caller's clip.
 */
#include "server/art/motif_painters.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace zelvane::art {
namespace {

// A ridge line through random peaks across `area`, as a function of x.
std::function<float(float)> ridge(Rect area, float base, float rise, RandomSource& random) {
  // Shared because std::function copies its target: every copy of the curve then reads the same
  // points, which live as long as any copy does.
  auto points = std::make_shared<std::vector<Vec2>>();
  float peak = area.left - 20;
  // Steps are at most 52 and the loop runs to 60 past the right edge, so the last peak lies at
  // least 8 beyond it and the ridge has no flat end in view.
  while (peak < area.right + 60) {
    points->push_back({peak, base - rise * between(random, 0.15F, 1.0F)});
    peak += between(random, 22, 52);
  }
  // All random draws are done by now, so the curve can be evaluated any number of times without
  // moving the random source on.
  return [points](float x) {
    for (std::size_t i = 1; i < points->size(); ++i) {
      const Vec2 a = (*points)[i - 1];
      const Vec2 b = (*points)[i];
      if (x <= b.x) {
        // The clamp holds the first peak's height for x left of it; past the last peak, the final
        // return does the same.
        return a.y + (b.y - a.y) * std::clamp((x - a.x) / (b.x - a.x), 0.0F, 1.0F);
      }
    }
    return points->back().y;
  };
}

} // namespace

void paint_rising_sun(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random) {
  // The horizon is fixed first because the sky, the sun and the mountain ranges are all placed
  // from it.
  const float horizon = area.top + area.height() * between(random, 0.55F, 0.68F);
  canvas.fill(box(area), multi_gradient({0, area.top}, {0, horizon},
                                        {palette.deep, mix(palette.deep, palette.mid, 0.6F),
                                         palette.mid, mix(palette.mid, palette.light, 0.7F)}));
  scatter_stars(canvas, {area.left, area.top, area.right, area.top + area.height() * 0.35F},
                palette.light, 24, random);

  const float radius = area.width() * between(random, 0.13F, 0.2F);
  // The centre sits 0.1 to 0.9 of a radius above the horizon, so the disc always crosses that
  // line.
  const Vec2 sun{area.left + area.width() * between(random, 0.28F, 0.72F),
                 horizon - radius * between(random, 0.1F, 0.9F)};
  canvas.fill(circle(sun, radius * 2.6F),
              radial_gradient(sun, radius * 2.6F, with_alpha(palette.light, 0.55F),
                              with_alpha(palette.light, 0)));
  canvas.fill(circle(sun, radius), linear_gradient({0, sun.y - radius}, {0, sun.y + radius},
                                                   lighten(palette.light, 0.5F), palette.accent));
  // Bands of sky across the lower half of the sun.
  for (int band = 0; band < 3; ++band) {
    // The bands start at 0.25, 0.49 and 0.73 of the radius below the centre and are 2, 3 and 4
    // pixels thick.
    const float y = sun.y + radius * (0.25F + 0.24F * static_cast<float>(band));
    canvas.fill(box({sun.x - radius, y, sun.x + radius, y + 2.0F + static_cast<float>(band)}),
                with_alpha(palette.mid, 0.85F));
  }

  // Ordered from far to near, each range darker than the one before and painted over it.
  const std::array<Colour, 3> ranges{mix(palette.mid, palette.deep, 0.35F),
                                     mix(palette.mid, palette.deep, 0.7F),
                                     lighten(palette.deep, -0.35F)};
  float depth = 1;
  for (const Colour range : ranges) {
    // Each range starts lower and rises less: depth 1 has its base 0.12 of the height under the
    // horizon and a rise of 0.30, depth 3 has 0.36 and 0.18.
    const float base = horizon + area.height() * 0.12F * depth;
    const float rise = area.height() * (0.36F - 0.06F * depth);
    canvas.fill(below_curve(ridge(area, base, rise, random), area.inset(-2)), range);
    ++depth;
  }
}

void paint_stone_gate(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random) {
  const Colour stone = mix(hex(0x8A8F88), palette.mid, 0.35F);
  canvas.fill(box(area), linear_gradient({0, area.top}, {0, area.bottom}, palette.deep,
                                         mix(palette.deep, palette.mid, 0.7F)));
  const float floor = area.top + area.height() * between(random, 0.8F, 0.86F);
  const float width = area.width() * between(random, 0.3F, 0.38F);
  const float centre = area.left + area.width() * between(random, 0.45F, 0.55F);
  // The portal stands on the floor line; the arches, the runes and the wedge at the top are all
  // measured from it.
  const Rect portal{centre - width / 2, area.top + area.height() * 0.22F, centre + width / 2,
                    floor};

  canvas.fill(
      box({area.left, floor, area.right, area.bottom}),
      linear_gradient({0, floor}, {0, area.bottom}, mix(stone, palette.deep, 0.6F), palette.deep));
  const Vec2 vanishing{centre, floor};
  for (int line = -6; line <= 6; ++line) {
    // Runs from -1 to 1 over thirteen lines. The outer ones end 1.2 widths to either side, well
    // outside the area, so the floor lines fan out across the full width.
    const float spread = static_cast<float>(line) / 6.0F;
    canvas.fill(segment(vanishing, {centre + spread * area.width() * 1.2F, area.bottom}, 1.2F),
                with_alpha(palette.light, 0.18F));
  }

  // Through the gate: a far land under its own sky, different behind every gate.
  const Colour far_sky = mix(palette.light, hue(random.value(), 0.4F), 0.6F);
  canvas.fill(arched_box(portal), linear_gradient({0, portal.top}, {0, portal.bottom},
                                                  lighten(far_sky, 0.25F), palette.mid));
  const Vec2 far_sun{centre + width * between(random, -0.25F, 0.25F),
                     portal.top + portal.height() * between(random, 0.3F, 0.55F)};
  // The glow is wider than the space around the far sun, so it is cut to the arch to keep it from
  // spilling over the wall.
  canvas.fill(intersect(circle(far_sun, width * 0.45F), arched_box(portal)),
              radial_gradient(far_sun, width * 0.45F, with_alpha(hex(0xFFFFFF), 0.6F),
                              with_alpha(hex(0xFFFFFF), 0)));
  // Needs no cut at the sides: its centre is at most 0.25 of the width off the middle and its
  // radius at most 0.12, which makes 0.37 against the portal's 0.5.
  canvas.fill(circle(far_sun, width * between(random, 0.07F, 0.12F)), lighten(far_sky, 0.7F));
  const float far_phase = between(random, 0, 6.28F);
  const float far_line = portal.top + portal.height() * between(random, 0.6F, 0.75F);
  // The two waves add up to at most 12 pixels above or below far_line, and the land is painted
  // after the sun so that it can hide part of it.
  canvas.fill(intersect(below_curve(
                            [=](float x) {
                              return far_line - 8 * std::sin(x * 0.08F + far_phase) -
                                     4 * std::sin(x * 0.19F + far_phase);
                            },
                            portal),
                        arched_box(portal)),
              mix(palette.mid, palette.deep, 0.3F));
  const int arches = random.range(3, 6);
  // From the largest arch to the smallest, so the inner ones end on top where thick strokes
  // overlap. Arch 6 is 2.44 times the portal's size, 23 thick and darkened by 0.72; arch 1 is 1.24
  // times, 8 thick and darkened by 0.12.
  for (int arch = arches; arch >= 1; --arch) {
    const float grow = 1 + 0.24F * static_cast<float>(arch);
    const float half = width / 2 * grow;
    const Rect frame{centre - half, floor - portal.height() * grow, centre + half, floor};
    const float thickness = 5 + 3 * static_cast<float>(arch);
    canvas.fill(outline(arched_box(frame), thickness),
                lighten(stone, -0.12F * static_cast<float>(arch)));
  }
  canvas.fill(outline(arched_box(portal), 6), stone);

  // Runes glowing on the inner arch.
  const int runes = random.range(5, 9);
  // The runes sit 9 outside the portal's edge, on a circle centred half a width below its top.
  const float arch_radius = width / 2 + 9;
  const Vec2 arch_centre{centre, portal.top + width / 2};
  for (int rune = 0; rune < runes; ++rune) {
    // Spreads the runes evenly from -0.22 to 0.22: five of them are 0.11 apart. The lower limit of
    // five also keeps the divisor above zero.
    const float turn = -0.22F + 0.44F * static_cast<float>(rune) / static_cast<float>(runes - 1);
    const Vec2 point = on_circle(arch_centre, arch_radius, turn);
    canvas.fill(circle(point, 5), with_alpha(palette.accent, 0.25F));
    canvas.fill(regular_polygon(point, random.range(3, 7), 2.6F, random.value()), palette.accent);
  }
  // A wedge 14 wide at the top and 8 at the bottom, laid across the portal's upper edge after the
  // runes.
  canvas.fill(polygon({{centre - 7, portal.top - 10},
                       {centre + 7, portal.top - 10},
                       {centre + 4, portal.top + 4},
                       {centre - 4, portal.top + 4}}),
              palette.light);
}

void paint_mire_reeds(Canvas& canvas, const Palette& palette, Rect area, RandomSource& random) {
  const float horizon = area.top + area.height() * between(random, 0.5F, 0.6F);
  canvas.fill(box(area), multi_gradient({0, area.top}, {0, horizon},
                                        {palette.deep, mix(palette.deep, palette.accent, 0.25F),
                                         mix(palette.mid, palette.accent, 0.35F)}));
  scatter_stars(canvas, {area.left, area.top, area.right, horizon - 30}, palette.light, 16, random);

  const Vec2 moon{area.left + area.width() * between(random, 0.2F, 0.8F),
                  area.top + area.height() * between(random, 0.15F, 0.3F)};
  const float moon_radius = area.width() * between(random, 0.06F, 0.1F);
  canvas.fill(circle(moon, moon_radius * 3),
              radial_gradient(moon, moon_radius * 3, with_alpha(palette.accent, 0.45F),
                              with_alpha(palette.accent, 0)));
  canvas.fill(circle(moon, moon_radius), lighten(palette.accent, 0.6F));

  const float phase = between(random, 0, 6.28F);
  canvas.fill(below_curve(
                  [=](float x) {
                    // The far bank's edge stays between 17 above the horizon and 5 below it, since
                    // the waves add up to at most 11.
                    return horizon - 6 - 7 * std::sin(x * 0.09F + phase) -
                           4 * std::sin(x * 0.23F + phase * 2);
                  },
                  area.inset(-2)),
              mix(palette.deep, palette.mid, 0.45F));
  // Water goes over the bank from the horizon down, which gives the shore a straight edge and
  // hides the bank wherever it dips lower.
  canvas.fill(box({area.left, horizon, area.right, area.bottom}),
              linear_gradient({0, horizon}, {0, area.bottom}, mix(palette.mid, palette.deep, 0.4F),
                              palette.deep));
  // The moon's broken reflection: shorter and fainter strokes further from the shore.
  for (int ripple = 0; ripple < 6; ++ripple) {
    const float y = horizon + 5 + static_cast<float>(ripple) * 6.5F;
    // The longest possible half-length falls from 1.0 to 0.5 of the moon's radius over the six
    // strokes, and the alpha from 0.4 to 0.15.
    const float half =
        moon_radius * between(random, 0.3F, 1.0F) * (1 - 0.1F * static_cast<float>(ripple));
    const float shift = between(random, -moon_radius, moon_radius) * 0.4F;
    canvas.fill(
        segment({moon.x + shift - half, y}, {moon.x + shift + half, y}, 1.4F),
        with_alpha(lighten(palette.accent, 0.5F), 0.4F - 0.05F * static_cast<float>(ripple)));
  }
  for (int mist = 0; mist < 3; ++mist) {
    const Vec2 middle = at(area, between(random, 0.1F, 0.9F), between(random, 0.6F, 0.8F));
    canvas.fill(ellipse(middle, area.width() * 0.4F, 8), with_alpha(palette.light, 0.08F));
  }

  const int reeds = random.range(14, 23);
  for (int reed = 0; reed < reeds; ++reed) {
    const float x = area.left + area.width() * random.value();
    const float height = area.height() * between(random, 0.25F, 0.55F);
    // The base lies 4 below the area so that the stalk's pointed end stays out of view.
    const Vec2 base{x, area.bottom + 4};
    // The tip leans up to 18 to either side. The tallest reeds pass the horizon, which is 0.4 to
    // 0.5 of the height above the bottom.
    const Vec2 tip{x + between(random, -18, 18), area.bottom - height};
    const Colour colour = mix(lighten(palette.deep, -0.3F), palette.mid, between(random, 0, 0.6F));
    canvas.fill(lens(base, tip, between(random, 1.6F, 3.2F)), colour);
    // Drawn for every reed, so one with a head uses as many random numbers as one without. The
    // head covers the stalk from 0.8 to 0.92 of its length.
    if (random.value() < 0.45F) {
      const Vec2 head = base + (tip - base) * 0.8F;
      const Vec2 head_end = base + (tip - base) * 0.92F;
      canvas.fill(segment(head, head_end, 5.5F), hex(0x4A3422));
    }
  }
  // Painted last so that the lights float in front of the reeds, each a faint halo of radius 5
  // under a bright point of 1.5.
  const int flies = random.range(8, 15);
  for (int fly = 0; fly < flies; ++fly) {
    const Vec2 point = at(area, random.value(), between(random, 0.35F, 0.9F));
    canvas.fill(circle(point, 5), with_alpha(palette.light, 0.18F));
    canvas.fill(circle(point, 1.5F), lighten(palette.light, 0.5F));
  }
}

} // namespace zelvane::art
