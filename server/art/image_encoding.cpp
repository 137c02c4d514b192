#include "server/art/image_encoding.hpp"

#include "platform/core/log.hpp"
#include "server/art/sdl_imaging.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace zelvane::art {
namespace {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Uint8 to_byte(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F));
}

SurfacePointer surface_of(const Canvas& canvas) {
  SurfacePointer surface(SDL_CreateRGBSurfaceWithFormat(0, canvas.width(), canvas.height(), 32,
                                                        SDL_PIXELFORMAT_RGBA32),
                         &SDL_FreeSurface);
  if (!surface || SDL_LockSurface(surface.get()) != 0) {
    return {nullptr, &SDL_FreeSurface};
  }
  auto* bytes = static_cast<unsigned char*>(surface->pixels);
  for (int y = 0; y < canvas.height(); ++y) {
    auto* row = bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < canvas.width(); ++x) {
      const Colour colour = canvas.pixel(x, y);
      auto* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
      pixel[0] = to_byte(colour.r);
      pixel[1] = to_byte(colour.g);
      pixel[2] = to_byte(colour.b);
      pixel[3] = to_byte(colour.a);
    }
  }
  SDL_UnlockSurface(surface.get());
  return surface;
}

// An SDL stream that appends everything written to it to a string. SDL keeps a custom
// stream's own data in the `unknown` member of its C union, hence the union accesses.
size_t append_to_string(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto* target = static_cast<std::string*>(stream->hidden.unknown.data1); // NOLINT(*-union-access)
  target->append(static_cast<const char*>(data), size * count);
  return count;
}

Sint64 string_size(SDL_RWops* stream) {
  const auto* target =
      static_cast<std::string*>(stream->hidden.unknown.data1); // NOLINT(*-union-access)
  return static_cast<Sint64>(target->size());
}

// The encoders only append; seeking is answered with the end so that they can ask the size.
Sint64 string_seek(SDL_RWops* stream, Sint64 /*offset*/, int /*whence*/) {
  return string_size(stream);
}

int close_stream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

template <typename Encoder> std::optional<std::string> encode(const Canvas& canvas, Encoder save) {
  start_sdl_imaging();
  const SurfacePointer surface = surface_of(canvas);
  if (!surface) {
    return std::nullopt;
  }
  std::string bytes;
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) {
    return std::nullopt;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = string_size;
  stream->seek = string_seek;
  stream->read = nullptr;
  stream->write = append_to_string;
  stream->close = close_stream;
  stream->hidden.unknown.data1 = &bytes; // NOLINT(*-union-access)
  // The encoder frees the stream (freedst = 1) whether it succeeds or not.
  if (save(surface.get(), stream) != 0 || bytes.empty()) {
    log().error(std::string("card art: encoding a picture failed: ") + IMG_GetError());
    return std::nullopt;
  }
  return bytes;
}

} // namespace

std::optional<std::string> encode_jpeg(const Canvas& canvas, int quality) {
  return encode(canvas, [quality](SDL_Surface* surface, SDL_RWops* stream) {
    return IMG_SaveJPG_RW(surface, stream, 1, quality);
  });
}

std::optional<std::string> encode_png(const Canvas& canvas) {
  return encode(canvas, [](SDL_Surface* surface, SDL_RWops* stream) {
    return IMG_SavePNG_RW(surface, stream, 1);
  });
}

} // namespace zelvane::art
