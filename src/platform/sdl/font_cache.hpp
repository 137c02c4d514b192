#pragma once

#include "platform/sdl/sdl_handles.hpp"

#include <cstdint>
#include <filesystem>
#include <map>

namespace zelvane::sdl {

// The font of every text: DejaVu Sans Bold, from Debian's fonts-dejavu-core.
inline const std::filesystem::path k_text_font_file =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One font file opened at each pixel size asked for. Sizes not asked for in a while are closed
// once more than k_kept_sizes are open, since texts that grow in an animation ask for many.
class FontCache {
public:
  explicit FontCache(std::filesystem::path file);

  // The font at that size, or null when the file cannot be opened (said once in the log).
  TTF_Font* font(int pixel_size);

  static constexpr std::size_t k_kept_sizes = 24;

private:
  struct Entry {
    FontHandle font;
    std::uint64_t last_used = 0;
  };
  std::filesystem::path m_file;
  std::map<int, Entry> m_fonts;
  std::uint64_t m_uses = 0;
  bool m_failed = false;
};

} // namespace zelvane::sdl
