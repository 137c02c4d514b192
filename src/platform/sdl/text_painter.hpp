#pragma once

#include "platform/sdl/element_placement.hpp"
#include "platform/sdl/font_cache.hpp"
#include "platform/sdl/letterbox.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/text_layout.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace zelvane::sdl {

// Draws elements' texts with their markup: laid out in the element's rectangle at the pixel
// size the element's scale and the output give, each piece from a cached texture of white
// letters tinted to its colour.
class TextPainter final : public FontMetrics {
public:
  TextPainter(SDL_Renderer& renderer, std::filesystem::path font_file);

  void draw(const Element& element, const std::string& text, const Placement& placement,
            const Letterbox& letterbox);
  // Ends a frame: textures of texts not drawn for k_kept_frames frames go.
  void end_frame();

  float width(std::string_view text, int pixel_size) override;
  float ascent(int pixel_size) override;
  float line_height(int pixel_size) override;

  static constexpr std::uint64_t k_kept_frames = 120;

private:
  struct Letters {
    TextureHandle texture;
    int width = 0;
    int height = 0;
    std::uint64_t last_used = 0;
  };
  const Letters* letters(const std::string& text, int pixel_size);

  SDL_Renderer& m_renderer;
  FontCache m_fonts;
  std::map<std::pair<int, std::string>, Letters, std::less<>> m_letters;
  std::uint64_t m_frame = 0;
};

} // namespace zelvane::sdl
