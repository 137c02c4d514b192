/*
 * Paints one frame: clears the output to black, clips to the letterboxed canvas, then walks the
 * drawn elements, putting each one's picture down before its text. Pictures and texts come from
 * caches that live as long as the painter, and both are told when a frame ends so they can age
 * their entries. Showing the result is left to the caller: the window presents it, the offscreen
 * renderer flushes it.
 */
#include "platform/sdl/screen_painter.hpp"

#include "platform/engine/screen.hpp"
#include "platform/engine/text_entry.hpp"
#include "platform/sdl/colour_bytes.hpp"

#include <algorithm>
#include <cmath>

namespace zelvane::sdl {

namespace {

// More than this many layers of glow add nothing visible over a picture already at white.
constexpr float k_most_glow = 4.0F;

} // namespace

ScreenPainter::ScreenPainter(SDL_Renderer& renderer, AssetSources sources,
                             std::filesystem::path font_file)
    : m_renderer(renderer), m_pictures(renderer, std::move(sources)),
      m_texts(renderer, std::move(font_file)) {}

void ScreenPainter::draw(const Screen* screen) {
  int width = 0;
  int height = 0;
  // The output size is in pixels, unlike the window size used for input, so drawing uses the full
  // resolution of a high-DPI display.
  SDL_GetRendererOutputSize(&m_renderer, &width, &height);
  SDL_RenderSetClipRect(&m_renderer, nullptr);
  SDL_SetRenderDrawColor(&m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(&m_renderer);
  if (screen == nullptr) {
    // Returns before the caches' end_frame, so black frames do not age the pictures.
    return;
  }
  const Letterbox box(static_cast<float>(width), static_cast<float>(height));
  // Nothing of the canvas spills into the bars.
  const SDL_Rect canvas{static_cast<int>(std::lround(box.origin().x)),
                        static_cast<int>(std::lround(box.origin().y)),
                        static_cast<int>(std::lround(box.canvas_pixel_width())),
                        static_cast<int>(std::lround(box.canvas_pixel_height()))};
  SDL_RenderSetClipRect(&m_renderer, &canvas);
  for_each_drawn(std::as_const(screen->root()),
                 [&](const Element& element, const Placement& placement) {
                   draw_picture(element, placement, box);
                   const auto text = shown_text(element);
                   if (!text.empty()) {
                     m_texts.draw(element, text, placement, box);
                   }
                 });
  SDL_RenderSetClipRect(&m_renderer, nullptr);
  m_pictures.end_frame();
  m_texts.end_frame();
}

void ScreenPainter::draw_picture(const Element& element, const Placement& placement,
                                 const Letterbox& box) {
  const auto fill = std::min(element.fill_amount(), 1.0F);
  const auto colour = colour_bytes(element.colour());
  // Written as a negation so that a fill that is not a number is skipped along with zero and
  // negative ones.
  if (element.picture().empty() || !(fill > 0.0F) || colour.a == 0) {
    return;
  }
  const auto extent = placement.extent(element);
  const auto width = std::abs(extent.x) * box.scale();
  const auto height = std::abs(extent.y) * box.scale();
  if (width <= 0.0F || height <= 0.0F) {
    return;
  }
  // Looked up only after the early returns, so an element that draws nothing neither loads its
  // picture nor keeps it in the cache.
  auto& texture = m_pictures.texture(element.picture());
  int texture_width = 0;
  int texture_height = 0;
  SDL_QueryTexture(&texture, nullptr, nullptr, &texture_width, &texture_height);
  const auto centre = box.to_pixels(placement.centre);
  // The fill keeps the left part of the picture, on the canvas as in the picture.
  const SDL_Rect source{
      0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(texture_width) * fill))),
      texture_height};
  // The left edge comes from the full width and only the drawn width shrinks. With width 200,
  // centre 300 and fill 0.25, the picture covers 200 to 250.
  const SDL_FRect target{centre.x - width / 2.0F, centre.y - height / 2.0F, width * fill, height};
  // Measured from the target's corner but with the full size, so a partly filled picture still
  // turns about the element's centre.
  const SDL_FPoint pivot{width / 2.0F, height / 2.0F};
  const auto flip = static_cast<SDL_RendererFlip>((extent.x < 0.0F ? SDL_FLIP_HORIZONTAL : 0) |
                                                  (extent.y < 0.0F ? SDL_FLIP_VERTICAL : 0));
  // SDL turns clockwise on a screen whose y points down; the canvas turns counter-clockwise.
  const double angle = -static_cast<double>(element.rotation().z);
  const auto copy = [&] {
    if (angle == 0.0 && flip == SDL_FLIP_NONE) {
      SDL_RenderCopyF(&m_renderer, &texture, &source, &target);
    } else {
      SDL_RenderCopyExF(&m_renderer, &texture, &source, &target, angle, &pivot, flip);
    }
  };
  // Tint, alpha and blend mode belong to the texture, which elements with the same picture share,
  // so they are set anew for each element.
  SDL_SetTextureColorMod(&texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(&texture, colour.a);
  SDL_SetTextureBlendMode(&texture, SDL_BLENDMODE_BLEND);
  copy();
  // The glow adds the picture over itself once more for each whole unit of strength.
  const auto glow = std::min(element.material("_Glow") - 1.0F, k_most_glow);
  // A material value of 1 or less means no extra layers.
  if (glow <= 0.0F) {
    return;
  }
  SDL_SetTextureBlendMode(&texture, SDL_BLENDMODE_ADD);
  // A value of 3.5 gives a glow of 2.5: two passes at full strength and a third at half, so the
  // glow grows smoothly between whole numbers.
  for (int pass = 0; static_cast<float>(pass) < glow; ++pass) {
    const auto strength = std::min(glow - static_cast<float>(pass), 1.0F);
    SDL_SetTextureAlphaMod(
        &texture, static_cast<Uint8>(std::lround(static_cast<float>(colour.a) * strength)));
    copy();
  }
  SDL_SetTextureBlendMode(&texture, SDL_BLENDMODE_BLEND);
}

} // namespace zelvane::sdl
