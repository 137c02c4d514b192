#include "platform/sdl/picture_cache.hpp"

#include "platform/core/log.hpp"

#include <SDL_image.h>

#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zelvane::sdl {

namespace {

SurfaceHandle plain_surface(int width, int height) {
  return SurfaceHandle(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

TextureHandle texture_of(SDL_Renderer& renderer, SDL_Surface* surface) {
  if (surface == nullptr) {
    return nullptr;
  }
  TextureHandle texture(SDL_CreateTextureFromSurface(&renderer, surface));
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  }
  return texture;
}

// Plain white, large enough that smooth scaling of a cut part stays plain.
TextureHandle make_white_picture(SDL_Renderer& renderer) {
  const auto surface = plain_surface(16, 16);
  if (!surface) {
    return nullptr;
  }
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
  auto texture = texture_of(renderer, surface.get());
  if (texture) {
    // Plain stays plain without smoothing, which the software renderer does at a cost.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
  }
  return texture;
}

} // namespace

PictureCache::PictureCache(SDL_Renderer& renderer, AssetSources sources)
    : m_renderer(renderer), m_sources(std::move(sources)), m_white(make_white_picture(renderer)) {
  if (const auto file = asset_file(m_sources.folder, k_error_picture, ".png")) {
    m_error = load(*file);
  }
  if (!m_error) {
    m_error = make_error_picture();
  }
  if (!m_white || !m_error) {
    throw std::runtime_error(std::string("the built-in pictures could not be made: ") +
                             SDL_GetError());
  }
}

TextureHandle PictureCache::load(const std::filesystem::path& file) const {
  std::error_code missing;
  if (!std::filesystem::is_regular_file(file, missing)) {
    return nullptr;
  }
  // The type comes from the file's first bytes: downloaded pictures are kept without extension.
  const SurfaceHandle surface(IMG_Load(file.c_str()));
  if (!surface) {
    log().warning("a picture could not be read: " + file.filename().string() + ": " +
                  IMG_GetError());
    return nullptr;
  }
  return texture_of(m_renderer, surface.get());
}

// Stands in when the generated error picture is missing too: a magenta and black check that
// no real picture looks like.
TextureHandle PictureCache::make_error_picture() const {
  constexpr int k_cells = 8;
  const auto surface = plain_surface(k_cells, k_cells);
  if (!surface) {
    return nullptr;
  }
  const auto magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
  const auto black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
  SDL_LockSurface(surface.get());
  for (int y = 0; y < k_cells; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < k_cells; ++x) {
      const auto pixel = (x + y) % 2 == 0 ? magenta : black;
      std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &pixel, sizeof pixel);
    }
  }
  SDL_UnlockSurface(surface.get());
  auto texture = texture_of(m_renderer, surface.get());
  if (texture) {
    // Sharp cells, however large it is drawn.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
  }
  return texture;
}

SDL_Texture& PictureCache::texture(std::string_view picture) {
  if (picture == k_white_picture) {
    return *m_white;
  }
  if (const auto found = m_entries.find(picture); found != m_entries.end()) {
    found->second.last_used = m_frame;
    return found->second.texture ? *found->second.texture : *m_error;
  }
  std::optional<std::filesystem::path> file;
  if (is_address(picture)) {
    // Not downloaded yet: looked up again next time rather than remembered as missing.
    file = m_sources.downloaded ? m_sources.downloaded(picture) : std::nullopt;
    if (!file) {
      return *m_error;
    }
  } else {
    file = asset_file(m_sources.folder, picture, ".png");
  }
  auto texture = file ? load(*file) : nullptr;
  if (!texture) {
    log().debug("no picture \"" + std::string(picture) + "\": the error picture stands in");
  }
  auto& entry = m_entries[std::string(picture)];
  entry = {std::move(texture), m_frame};
  return entry.texture ? *entry.texture : *m_error;
}

void PictureCache::end_frame() {
  std::erase_if(m_entries, [this](const auto& entry) {
    return m_frame - entry.second.last_used > k_kept_frames;
  });
  ++m_frame;
}

} // namespace zelvane::sdl
