/*
 * Paints two transparent overlays. The rays are white wedges round a common centre with two glows
 * on top to form the core. The confetti sheet scatters small pieces, taking place, size, colour,
 * turn and kind from a generator with a fixed seed, and hands each to one routine that knows the
 * four kinds. Both are painted when their stored function is called.
 */
#include "assets/generator/effect_pictures.hpp"

#include "assets/generator/backgrounds.hpp"
#include "assets/generator/decor.hpp"
#include "server/art/motif_painters.hpp"

#include <array>
#include <cmath>

namespace zelvane::assets {
namespace {

using art::between;
using art::Canvas;
using art::Colour;
using art::hex;
using art::Vec2;
using art::with_alpha;

constexpr int k_rays_size = 1024;
constexpr art::Colour k_clear{0, 0, 0, 0};

Canvas paint_light_rays() {
  Canvas canvas(k_rays_size, k_rays_size, k_clear);
  const float half = k_rays_size / 2.0F;
  const Vec2 centre{half, half};
  constexpr int k_rays = 18;
  for (int ray = 0; ray < k_rays; ++ray) {
    // Rays sit 1/18 of a turn apart, about 0.056. A wide one covers 0.044 and a narrow one 0.022,
    // so a gap of about 0.023 is left between them.
    const float turn = static_cast<float>(ray) / k_rays;
    const float width = ray % 2 == 0 ? 0.022F : 0.011F;
    // The long rays stop exactly at the middle of the canvas's sides. As the light reaches zero at
    // `reach`, neither the canvas border nor the wedge's end leaves a hard edge.
    const float reach = ray % 2 == 0 ? half : half * 0.82F;
    const art::Shape wedge = art::polygon({centre, art::on_circle(centre, reach, turn - width),
                                           art::on_circle(centre, reach, turn + width)});
    canvas.fill(wedge, [centre, reach](Vec2 p) {
      const float t = std::hypot(p.x - centre.x, p.y - centre.y) / reach;
      const float fade = std::max(0.0F, 1 - t);
      return with_alpha(hex(0xFFFFFF), 0.75F * fade * fade);
    });
  }
  // The wedges are thinnest where they meet, so a broad glow and a tighter, stronger one fill the
  // centre.
  draw_glow(canvas, centre, half * 0.7F, with_alpha(hex(0xFFFFFF), 0.55F));
  draw_glow(canvas, centre, half * 0.25F, with_alpha(hex(0xFFFFFF), 0.8F));
  return canvas;
}

// One piece of confetti: a strip, a disc, a star or a curl, lit on one side.
void draw_piece(Canvas& canvas, Vec2 at, float size, float turn, Colour colour, int kind) {
  const Colour shade = art::lighten(colour, -0.25F);
  switch (kind) {
  case 0: {
    // `across` is `along` turned by a right angle and scaled to 0.45. With size 20 and turn 0 they
    // are (20, 0) and (0, 9), a strip of 40 by 18 pixels.
    const Vec2 along{std::cos(turn * 6.2832F) * size, std::sin(turn * 6.2832F) * size};
    const Vec2 across{-along.y * 0.45F, along.x * 0.45F};
    canvas.fill(art::polygon({at - along - across, at + along - across, at + along + across,
                              at - along + across}),
                art::linear_gradient(at - across, at + across, art::lighten(colour, 0.25F), shade));
    return;
  }
  case 1:
    // The height varies between 0.4 and 1 times the width as `turn` changes, so the disc looks
    // tilted by differing amounts.
    canvas.fill(art::ellipse(at, size * 0.6F,
                             size * 0.6F * (0.4F + 0.6F * std::abs(std::cos(turn * 6.2832F)))),
                art::linear_gradient(at - Vec2{size, size}, at + Vec2{size, size},
                                     art::lighten(colour, 0.3F), shade));
    return;
  case 2:
    canvas.fill(art::star(at, 5, size * 0.8F, size * 0.35F, turn), colour);
    return;
  default: {
    // A curled ribbon: a short wave of even thickness.
    const float length = size * 2.4F;
    // The ribbon is 2.4 sizes long, which at 2.2 radians per size is about 0.84 of a wave, and
    // `turn` shifts where in the wave it starts. The wave swings 0.45 of a size, so even with its
    // thickness it fits the box one size above and below.
    canvas.fill(art::along_curve(
                    [at, size, turn](float x) {
                      return at.y +
                             std::sin((x - at.x) / size * 2.2F + turn * 6.2832F) * size * 0.45F;
                    },
                    size * 0.32F, {at.x - length / 2, at.y - size, at.x + length / 2, at.y + size}),
                colour);
    return;
  }
  }
}

Canvas paint_confetti() {
  Canvas canvas(k_screen_width, k_screen_height, k_clear);
  constexpr std::array<Colour, 7> k_colours{hex(0xFFD23F), hex(0xFF5D8F), hex(0x3DDCFF),
                                            hex(0x7CFF6B), hex(0xB57BFF), hex(0xFF9B3D),
                                            hex(0xFFFFFF)};
  SeededRandom random(0xC0F7);
  for (int i = 0; i < 220; ++i) {
    // The margin of 10 applies to centres only; pieces near the border can be cut by it.
    const Vec2 at{between(random, 10, k_screen_width - 10),
                  between(random, 10, k_screen_height - 10)};
    const float size = between(random, 9, 22);
    // This relies on range leaving out its upper end: seven colours need indexes 0 to 6, and at()
    // throws on 7. The four kinds below rely on the same.
    const Colour colour =
        k_colours.at(static_cast<std::size_t>(random.range(0, static_cast<int>(k_colours.size()))));
    draw_piece(canvas, at, size, random.value(), colour, random.range(0, 4));
  }
  return canvas;
}

} // namespace

std::vector<PictureAsset> effect_pictures() {
  return {
      {"LightRays", [] { return png_of(paint_light_rays()); }},
      {"confetti", [] { return png_of(paint_confetti()); }},
  };
}

} // namespace zelvane::assets
