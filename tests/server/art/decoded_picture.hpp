/*
 * Decodes picture bytes with SDL_image into a plain RGBA array, so that tests can look at single
 * pixels, and recognises JPEG and PNG by their opening bytes.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelvane::art::testing {

// A picture decoded back from its bytes, as RGBA.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::array<std::uint8_t, 4>> pixels;

  // Rows are stored one after another, so in a picture 300 wide (2, 1) is entry 302. There is no
  // range check.
  const std::array<std::uint8_t, 4>& at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

inline std::optional<DecodedPicture> decode_picture(const std::string& bytes) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands the stream over to the loader, which closes it even when decoding fails.
  SDL_Surface* loaded = IMG_Load_RW(stream, 1);
  if (loaded == nullptr) {
    return std::nullopt;
  }
  // RGBA32 means the byte order red, green, blue, alpha on any machine.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freeing before the null check releases the first surface on both paths.
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    return std::nullopt;
  }
  DecodedPicture picture{rgba->w, rgba->h, {}};
  SDL_LockSurface(rgba);
  const auto* bytes_in = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    for (int x = 0; x < rgba->w; ++x) {
      // Rows may be padded, so a row starts at y * pitch, not y * width * 4.
      const auto* pixel = bytes_in + static_cast<std::ptrdiff_t>(y) * rgba->pitch +
                          static_cast<std::ptrdiff_t>(x) * 4;
      picture.pixels.push_back({pixel[0], pixel[1], pixel[2], pixel[3]});
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return picture;
}

inline bool is_jpeg(const std::string& bytes) {
  return bytes.size() > 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0;
}

inline bool is_png(const std::string& bytes) {
  return bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0;
}

} // namespace zelvane::art::testing
