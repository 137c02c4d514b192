#pragma once

#include "platform/engine/frame_renderer.hpp"
#include "platform/sdl/asset_files.hpp"
#include "platform/sdl/base/png_codec.hpp"
#include "platform/sdl/font_cache.hpp"
#include "platform/sdl/screen_painter.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sdl_libraries.hpp"

#include <filesystem>
#include <memory>

namespace zelvane::sdl {

// Draws screens into a picture in memory with SDL's software renderer, as a player would see
// them in a window of that size; needs no display. The automation's `shot` writes them as PNG.
class OffscreenRenderer final : public FrameRenderer {
public:
  static constexpr int k_default_width = 540;
  static constexpr int k_default_height = 960;

  // Throws std::runtime_error when SDL cannot make the picture.
  explicit OffscreenRenderer(AssetSources sources, int width = k_default_width,
                             int height = k_default_height,
                             std::filesystem::path font_file = k_text_font_file);
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
  OffscreenRenderer(OffscreenRenderer&&) = delete;
  OffscreenRenderer& operator=(OffscreenRenderer&&) = delete;
  ~OffscreenRenderer() override = default;

  // Draws a frame and keeps it; `picture` then reads it.
  void draw(const Screen& screen);
  Picture picture() const;

  void write_png(const Screen& screen, const std::filesystem::path& file) override;

private:
  SdlLibraries m_libraries{0};
  SurfaceHandle m_surface;
  RendererHandle m_renderer;
  std::unique_ptr<ScreenPainter> m_painter;
};

} // namespace zelvane::sdl
