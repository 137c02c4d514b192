/*
 * Runs the same ScreenPainter as the window, but on a software renderer whose target is a surface
 * in memory. The renderer draws straight into that surface, so the surface is made first and,
 * being declared earlier, destroyed later. A frame must be drawn before picture reads it back;
 * write_png does both and then encodes the result.
 */
#include "platform/sdl/offscreen_renderer.hpp"

#include "platform/store/atomic_file.hpp"

#include <stdexcept>
#include <string>

namespace zelvane::sdl {

OffscreenRenderer::OffscreenRenderer(AssetSources sources, int width, int height,
                                     std::filesystem::path font_file)
    : m_surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
  if (!m_surface) {
    throw std::runtime_error(std::string("no picture of that size can be made: ") + SDL_GetError());
  }
  m_renderer.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
  if (!m_renderer) {
    throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
  }
  m_painter =
      std::make_unique<ScreenPainter>(*m_renderer, std::move(sources), std::move(font_file));
}

void OffscreenRenderer::draw(const Screen& screen) {
  m_painter->draw(&screen);
  // SDL may queue drawing commands; nothing presents this renderer, so the flush carries them out.
  SDL_RenderFlush(m_renderer.get());
}

Picture OffscreenRenderer::picture() const {
  Picture picture{m_surface->w, m_surface->h, {}};
  // Four bytes per pixel without row padding, matching the pitch passed below: 540 by 960 needs
  // 2,073,600 bytes.
  picture.rgba.resize(static_cast<std::size_t>(picture.width) *
                      static_cast<std::size_t>(picture.height) * 4);
  if (SDL_RenderReadPixels(m_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(),
                           picture.width * 4) != 0) {
    throw std::runtime_error(std::string("the frame cannot be read: ") + SDL_GetError());
  }
  return picture;
}

void OffscreenRenderer::write_png(const Screen& screen, const std::filesystem::path& file) {
  draw(screen);
  const auto png = encode_png(picture());
  if (!png) {
    throw std::runtime_error("the frame cannot be encoded as PNG");
  }
  write_file_atomically(file, *png);
}

} // namespace zelvane::sdl
