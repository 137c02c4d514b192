/*
 * Hands out one SDL_ttf font per pixel size, opening the file on first use and keeping the handle
 * in a map. The use counter stamps each request, and the entry with the lowest stamp is closed
 * when room is needed. Returned pointers are borrowed: a later request for a new size may close
 * them.
 */
#include "platform/sdl/font_cache.hpp"

#include "platform/core/log.hpp"
#include "platform/sdl/base/font_engine_lock.hpp"

#include <algorithm>
#include <string>

namespace zelvane::sdl {

void FontCloser::operator()(TTF_Font* font) const {
  const std::lock_guard lock(font_engine_mutex());
  TTF_CloseFont(font);
}

FontCache::FontCache(std::filesystem::path file) : m_file(std::move(file)) {}

TTF_Font* FontCache::font(int pixel_size) {
  if (m_failed || pixel_size < 1) {
    return nullptr;
  }
  ++m_uses;
  if (const auto found = m_fonts.find(pixel_size); found != m_fonts.end()) {
    found->second.last_used = m_uses;
    return found->second.font.get();
  }
  FontHandle font;
  {
    // The lock ends with this block because the erase below closes a font through FontCloser,
    // which takes the same mutex.
    const std::lock_guard lock(font_engine_mutex());
    font.reset(TTF_OpenFont(m_file.c_str(), pixel_size));
  }
  if (!font) {
    // From here on each call returns null, even for sizes already open, so the error is logged
    // once.
    m_failed = true;
    log().error("the text font " + m_file.string() + " cannot be opened (" + TTF_GetError() +
                "): texts are not drawn");
    return nullptr;
  }
  if (m_fonts.size() >= k_kept_sizes) {
    // Evicting before the insert keeps the new font from being chosen: with 24 sizes open, the
    // 25th replaces the least recently used.
    const auto oldest =
        std::min_element(m_fonts.begin(), m_fonts.end(), [](const auto& a, const auto& b) {
          return a.second.last_used < b.second.last_used;
        });
    m_fonts.erase(oldest);
  }
  auto* opened = font.get();
  m_fonts[pixel_size] = {std::move(font), m_uses};
  return opened;
}

} // namespace zelvane::sdl
