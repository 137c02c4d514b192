/*
 * Draws a text by parsing its markup, converting the sizes to output pixels, laying the runs out
 * and copying one cached texture per piece. The painter passes itself to the layout as its font
 * metrics, so measuring and drawing use the same fonts. Cached textures are stamped with the frame
 * counter, which end_frame advances after dropping old ones; it belongs after all the draws of a
 * frame.
 */
#include "platform/sdl/text_painter.hpp"

#include "platform/sdl/colour_bytes.hpp"
#include "platform/sdl/text_markup.hpp"

#include <cmath>

namespace zelvane::sdl {

TextPainter::TextPainter(SDL_Renderer& renderer, std::filesystem::path font_file)
    : m_renderer(renderer), m_fonts(std::move(font_file)) {}

float TextPainter::width(std::string_view text, int pixel_size) {
  auto* font = m_fonts.font(pixel_size);
  int width = 0;
  if (font == nullptr || text.empty() ||
      TTF_SizeUTF8(font, std::string(text).c_str(), &width, nullptr) != 0) {
    return 0.0F;
  }
  return static_cast<float>(width);
}

float TextPainter::ascent(int pixel_size) {
  auto* font = m_fonts.font(pixel_size);
  return font == nullptr ? 0.0F : static_cast<float>(TTF_FontAscent(font));
}

float TextPainter::line_height(int pixel_size) {
  auto* font = m_fonts.font(pixel_size);
  return font == nullptr ? 0.0F : static_cast<float>(TTF_FontLineSkip(font));
}

// The key leaves out the colour, so one texture serves a text in every tint. The returned pointer
// holds until end_frame removes the entry. Failures give null and are not cached.
const TextPainter::Letters* TextPainter::letters(const std::string& text, int pixel_size) {
  const auto key = std::make_pair(pixel_size, text);
  if (const auto found = m_letters.find(key); found != m_letters.end()) {
    found->second.last_used = m_frame;
    return &found->second;
  }
  auto* font = m_fonts.font(pixel_size);
  if (font == nullptr) {
    return nullptr;
  }
  const SurfaceHandle surface(TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255}));
  if (!surface) {
    return nullptr;
  }
  TextureHandle texture(SDL_CreateTextureFromSurface(&m_renderer, surface.get()));
  if (!texture) {
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  auto& entry = m_letters[key];
  entry = {std::move(texture), surface->w, surface->h, m_frame};
  return &entry;
}

void TextPainter::draw(const Element& element, const std::string& text, const Placement& placement,
                       const Letterbox& letterbox) {
  // A size of 20 at scale 1.5 and letterbox scale 2 becomes 60 pixels. The absolute value keeps
  // sizes positive for a mirrored element.
  const auto units_to_pixels = std::abs(placement.scale.y) * letterbox.scale();
  std::vector<StyledRun> runs;
  for (auto& run : parse_markup(text, element.colour(), element.text_size())) {
    const auto pixel_size = static_cast<int>(std::lround(run.size * units_to_pixels));
    // Runs that round to 0 pixels or are fully transparent are dropped before layout, so they take
    // no room.
    if (pixel_size >= 1 && run.colour.a > 0.0F) {
      runs.push_back({std::move(run.text), run.colour, pixel_size});
    }
  }
  if (runs.empty()) {
    return;
  }
  const auto box_width = std::abs(placement.extent(element).x) * letterbox.scale();
  const auto block = lay_out_text(runs, box_width, element.text_align(), *this);
  const auto centre = letterbox.to_pixels(placement.centre);
  // The block is centred vertically, so text taller than its element sticks out equally above and
  // below.
  const Vec2 box_top_left{centre.x - box_width / 2.0F, centre.y - block.height / 2.0F};
  for (const auto& piece : block.pieces) {
    const auto* drawn = letters(piece.text, piece.pixel_size);
    if (drawn == nullptr) {
      continue;
    }
    const auto colour = colour_bytes(piece.colour);
    // Set before every copy, because pieces of different colours can share the texture.
    SDL_SetTextureColorMod(drawn->texture.get(), colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(drawn->texture.get(), colour.a);
    // Whole-pixel positions and the texture's own size keep linear scaling from blurring the
    // letters.
    const SDL_FRect target{std::round(box_top_left.x + piece.top_left.x),
                           std::round(box_top_left.y + piece.top_left.y),
                           static_cast<float>(drawn->width), static_cast<float>(drawn->height)};
    SDL_RenderCopyF(&m_renderer, drawn->texture.get(), nullptr, &target);
  }
}

void TextPainter::end_frame() {
  std::erase_if(m_letters, [this](const auto& entry) {
    // An entry last used in frame 10 stays through frame 130 and goes at the end of frame 131.
    return m_frame - entry.second.last_used > k_kept_frames;
  });
  ++m_frame;
}

} // namespace zelvane::sdl
