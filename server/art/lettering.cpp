/*
 * Turns UTF-8 text into per-pixel coverage with SDL_ttf and blends it onto a canvas in the style's
 * colours. The constructor starts the engine, fonts are opened as sizes are asked for, and draw
 * renders the fill and then an optional rim. Engine calls run under one shared mutex, while
 * blending happens after it is released. A failure to start the engine or open the font clears the
 * path, which turns later drawing into a no-op.
 */
#include "server/art/lettering.hpp"

#include "platform/core/log.hpp"
#include "platform/sdl/base/font_engine_lock.hpp"
#include "server/art/font_search.hpp"
#include "server/art/sdl_imaging.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace zelvane::art {
namespace {

struct Mask {
  std::vector<unsigned char> coverage;
  int width = 0;
  int height = 0;
};

// Reads four bytes per pixel, so it needs a 32-bit surface such as TTF_RenderUTF8_Blended returns.
// Only alpha is kept, because the text is rendered in white and its shape lies in alpha alone.
Mask mask_of(SDL_Surface* surface) {
  Mask mask{{}, surface->w, surface->h};
  if (SDL_LockSurface(surface) != 0) {
    return {};
  }
  mask.coverage.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
  const auto* bytes = static_cast<const unsigned char*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are pitch bytes apart, which can be more than four times the width, while the mask is
    // packed without gaps.
    const auto* row = bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      Uint32 value = 0;
      SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
      Uint8 red = 0;
      Uint8 green = 0;
      Uint8 blue = 0;
      Uint8 alpha = 0;
      SDL_GetRGBA(value, surface->format, &red, &green, &blue, &alpha);
      mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w) +
                    static_cast<std::size_t>(x)] = alpha;
    }
  }
  SDL_UnlockSurface(surface);
  return mask;
}

} // namespace

struct Lettering::Fonts {
  std::optional<std::filesystem::path> path;
  bool engine_started = false;
  bool warned = false;
  std::map<std::pair<int, int>, TTF_Font*> open;

  void warn_once(const std::string& text) {
    if (!warned) {
      warned = true;
      log().warning(text);
    }
  }

  // Opens each size and outline pair once and lends out the cached pointer, which stays valid
  // until the destructor closes it. The outline is a setting of the font object, so fill and rim
  // need separate ones.
  TTF_Font* font(int size, int outline) {
    if (!engine_started || !path) {
      return nullptr;
    }
    const auto key = std::pair{size, outline};
    if (const auto found = open.find(key); found != open.end()) {
      return found->second;
    }
    TTF_Font* font = TTF_OpenFont(path->c_str(), size);
    if (font == nullptr) {
      warn_once("card art: cannot open the font " + path->string() + ": " + TTF_GetError() +
                "; pictures are drawn without text");
      // Cleared only after the message has used it. From here on even sizes already open are
      // refused and has_font turns false.
      path.reset();
      return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontOutline(font, outline);
    open.emplace(key, font);
    return font;
  }

  // The coverage of `text` at the largest size up to `size` that fits `max_width`.
  std::optional<Mask> render(const std::string& text, int size, int outline, float max_width,
                             int& chosen_size) {
    chosen_size = size;
    // Steps down one size at a time, say 20, 19, 18, until the text fits. Size 6 is the floor and
    // is taken without measuring, so very long text can stay wider than the limit.
    for (; chosen_size > 6; --chosen_size) {
      TTF_Font* plain = font(chosen_size, 0);
      int width = 0;
      int height = 0;
      if (plain == nullptr || TTF_SizeUTF8(plain, text.c_str(), &width, &height) != 0) {
        return std::nullopt;
      }
      if (max_width <= 0 || static_cast<float>(width + 2 * outline) <= max_width) {
        break;
      }
    }
    TTF_Font* chosen = font(chosen_size, outline);
    if (chosen == nullptr) {
      return std::nullopt;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(chosen, text.c_str(), {255, 255, 255, 255});
    if (surface == nullptr) {
      return std::nullopt;
    }
    Mask mask = mask_of(surface);
    SDL_FreeSurface(surface);
    return mask;
  }
};

Lettering::Lettering(std::optional<std::filesystem::path> font)
    : m_fonts(std::make_unique<Fonts>()) {
  start_sdl_imaging();
  const std::lock_guard lock(font_engine_mutex());
  m_fonts->path = std::move(font);
  if (!m_fonts->path) {
    m_fonts->warn_once("card art: no TrueType font found; pictures are drawn without text");
    return;
  }
  if (TTF_Init() != 0) {
    m_fonts->warn_once(std::string("card art: the font engine did not start: ") + TTF_GetError() +
                       "; pictures are drawn without text");
    m_fonts->path.reset();
    return;
  }
  m_fonts->engine_started = true;
}

Lettering::~Lettering() {
  const std::lock_guard lock(font_engine_mutex());
  // Fonts must be closed before TTF_Quit shuts the engine down.
  for (const auto& [key, font] : m_fonts->open) {
    TTF_CloseFont(font);
  }
  if (m_fonts->engine_started) {
    TTF_Quit();
  }
}

bool Lettering::has_font() const {
  const std::lock_guard lock(font_engine_mutex());
  return m_fonts->path.has_value();
}

void Lettering::draw(Canvas& canvas, std::string_view text, Vec2 centre, const TextStyle& style) {
  if (text.empty()) {
    return;
  }
  const std::string owned(text);
  const int outline = style.outline ? style.outline_width : 0;
  std::optional<Mask> fill;
  std::optional<Mask> rim;
  {
    const std::lock_guard lock(font_engine_mutex());
    int size = style.size;
    fill = m_fonts->render(owned, style.size, 0, style.max_width, size);
    if (fill && outline > 0) {
      // The rim reuses the size the fill settled on and has no width limit of its own, so both
      // masks hold the same letters at one size.
      int rim_size = size;
      rim = m_fonts->render(owned, size, outline, 0, rim_size);
    }
  }
  if (!fill) {
    return;
  }
  const int left = static_cast<int>(centre.x) - fill->width / 2;
  const int top = static_cast<int>(centre.y) - fill->height / 2;
  if (rim) {
    // With an outline of 2 the rim mask is 4 pixels wider and taller than the fill, so it starts 2
    // further left and up. It goes first to lie under the fill.
    canvas.blend_mask(rim->coverage, rim->width, left - outline, top - outline, *style.outline);
  }
  canvas.blend_mask(fill->coverage, fill->width, left, top, style.colour);
}

Lettering& picture_lettering() {
  static Lettering lettering(find_system_font());
  return lettering;
}

} // namespace zelvane::art
