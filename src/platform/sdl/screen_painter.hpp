#pragma once

#include "platform/sdl/asset_files.hpp"
#include "platform/sdl/font_cache.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/text_painter.hpp"

#include <filesystem>

namespace zelvane {
class Screen;
}

namespace zelvane::sdl {

// Draws a screen's elements with an SDL renderer: the canvas letterboxed in the renderer's
// output, black around and behind it; each drawn element's picture (tinted, cut by its fill,
// turned, brightened by "_Glow"), then its text.
class ScreenPainter {
public:
  ScreenPainter(SDL_Renderer& renderer, AssetSources sources,
                std::filesystem::path font_file = k_text_font_file);

  // Draws a frame over the whole output; a null screen leaves it black.
  void draw(const Screen* screen);

private:
  void draw_picture(const Element& element, const Placement& placement, const Letterbox& box);

  SDL_Renderer& m_renderer;
  PictureCache m_pictures;
  TextPainter m_texts;
};

} // namespace zelvane::sdl
