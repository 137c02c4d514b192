#pragma once

#include "platform/sdl/asset_files.hpp"
#include "platform/sdl/sdl_handles.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace zelvane::sdl {

// The textures of pictures by name, made for one renderer: the built-in white picture, generated
// assets, downloaded pictures and the error picture for anything that cannot be found. A
// texture not drawn for a while is let go, so that browsing many cards keeps memory bounded.
class PictureCache {
public:
  PictureCache(SDL_Renderer& renderer, AssetSources sources);

  // The texture to draw for a picture name or address; never null.
  SDL_Texture& texture(std::string_view picture);
  // Ends a frame: textures unused for k_kept_frames frames go.
  void end_frame();

  static constexpr std::uint64_t k_kept_frames = 600;

private:
  struct Entry {
    TextureHandle texture; // null: the picture cannot be drawn, the error picture stands in
    std::uint64_t last_used = 0;
  };
  TextureHandle load(const std::filesystem::path& file) const;
  TextureHandle make_error_picture() const;

  SDL_Renderer& m_renderer;
  AssetSources m_sources;
  TextureHandle m_white;
  TextureHandle m_error;
  std::map<std::string, Entry, std::less<>> m_entries;
  std::uint64_t m_frame = 0;
};

} // namespace zelvane::sdl
