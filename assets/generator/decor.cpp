/*
 * Small drawing helpers that add light or shade on top of whatever a canvas already holds, so
 * callers choose the order. Most of them work by giving a shape a colour whose opacity is computed
 * from the distance to a centre. The sparkle is built on the glow, and the bokeh takes its
 * randomness from the caller's generator, which the caller can go on using.
 */
#include "assets/generator/decor.hpp"

#include "server/art/image_encoding.hpp"
#include "server/art/motif_painters.hpp"

#include <algorithm>
#include <cmath>

namespace zelvane::assets {

using art::between;
using art::Colour;
using art::Vec2;

// Opacity falls with the square of the distance left to the rim: halfway out a quarter remains.
// `radius` must be above zero, since it is a divisor.
void draw_glow(art::Canvas& canvas, Vec2 centre, float radius, Colour colour) {
  canvas.fill(art::circle(centre, radius), [centre, radius, colour](Vec2 p) {
    const float t = std::hypot(p.x - centre.x, p.y - centre.y) / radius;
    // Smooth all the way to the rim, so the glow has no visible edge.
    const float fade = std::max(0.0F, 1 - t);
    return art::with_alpha(colour, colour.a * fade * fade);
  });
}

void draw_sparkle(art::Canvas& canvas, Vec2 centre, float size, Colour colour) {
  draw_glow(canvas, centre, size * 1.4F, art::with_alpha(colour, colour.a * 0.35F));
  canvas.fill(art::star(centre, 4, size, size * 0.16F, 0), colour);
  // The white core, 0.18 of the size, just covers the star's waist of 0.16, and it takes the
  // colour's opacity so that faint sparkles stay faint throughout.
  canvas.fill(art::circle(centre, size * 0.18F), art::with_alpha(art::hex(0xFFFFFF), colour.a));
}

void draw_bokeh(art::Canvas& canvas, art::Rect area, Colour colour, int count,
                RandomSource& random) {
  for (int i = 0; i < count; ++i) {
    // Each disc takes four numbers in a fixed order: x, y, radius, opacity. Changing that shifts
    // every later draw from the same generator. Only centres are held inside `area`, so discs may
    // hang over its edge.
    const Vec2 centre{between(random, area.left, area.right),
                      between(random, area.top, area.bottom)};
    const float radius = between(random, 16, 90);
    const float alpha = between(random, 0.025F, 0.07F);
    // Brighter towards the rim, as an out-of-focus light is.
    canvas.fill(art::circle(centre, radius),
                art::radial_gradient(centre, radius, art::with_alpha(colour, alpha * 0.6F),
                                     art::with_alpha(colour, alpha * 1.2F)));
    if (i % 3 == 0) {
      canvas.fill(art::outline(art::circle(centre, radius - 1.5F), 2.5F),
                  art::with_alpha(colour, alpha * 1.6F));
    }
  }
}

void draw_vignette(art::Canvas& canvas, float strength) {
  const auto width = static_cast<float>(canvas.width());
  const auto height = static_cast<float>(canvas.height());
  const Vec2 centre{width / 2, height * 0.45F};
  const float reach = std::hypot(width / 2, height * 0.55F);
  canvas.fill(art::box({0, 0, width, height}), [=](Vec2 p) {
    // Nothing darkens below t = 0.45. Sideways distance counts 1.3 times, so the sides darken
    // sooner. On a 1080 by 1920 canvas with strength 0.6, a bottom corner has t of about 1.07,
    // hence dark of about 0.83 and an opacity of about 0.41.
    const float t = std::hypot((p.x - centre.x) * 1.3F, p.y - centre.y) / reach;
    const float dark = std::clamp((t - 0.45F) / 0.75F, 0.0F, 1.0F);
    return art::with_alpha(art::hex(0x000000), strength * dark * dark);
  });
}

std::optional<std::string> png_of(const art::Canvas& canvas) { return art::encode_png(canvas); }

} // namespace zelvane::assets
