/*
 * Converts between raw RGBA pixels and PNG bytes in memory, using SDL surfaces on the way.
 * Encoding wraps the caller's pixels in a surface and saves it through a custom stream that
 * appends to a string; decoding reads the bytes in place, converts to RGBA and copies the rows out
 * tightly packed. Both give nothing on failure.
 */
#include "platform/sdl/base/png_codec.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <memory>

namespace zelvane {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct StreamCloser {
  void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using StreamPointer = std::unique_ptr<SDL_RWops, StreamCloser>;

// SDL has no growing memory stream, so encoding writes through this one into a string.
std::size_t append_to_string(SDL_RWops* stream, const void* bytes, std::size_t size,
                             std::size_t count) {
  // SDL keeps a custom stream's own data in this union.
  auto* output = static_cast<std::string*>(
      stream->hidden.unknown.data1); // NOLINT(cppcoreguidelines-pro-type-union-access)
  // SDL passes a number of objects and the size of each, and expects the number of objects written
  // back, not bytes.
  output->append(static_cast<const char*>(bytes), size * count);
  return count;
}

int close_string_stream(SDL_RWops* stream) {
  // Frees only the stream; the string belongs to the caller of open_string_stream and must outlive
  // the stream.
  SDL_FreeRW(stream);
  return 0;
}

SDL_RWops* open_string_stream(std::string& output) {
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) {
    return nullptr;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  // The size is unknown, and seeking is refused with -1, since this stream can only append.
  stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
  stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  stream->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
  stream->write = append_to_string;
  stream->close = close_string_stream;
  stream->hidden.unknown.data1 = &output; // NOLINT(cppcoreguidelines-pro-type-union-access)
  return stream;
}

} // namespace

std::optional<std::string> encode_png(const Picture& picture) {
  // The limit on the width keeps the pitch below, four bytes a pixel, within an int.
  if (picture.width <= 0 || picture.height <= 0 || picture.width > INT_MAX / 4) {
    return std::nullopt;
  }
  const auto pitch = picture.width * 4;
  // The pixels must fill the picture exactly, or SDL would read past their end: 2 by 3 has a pitch
  // of 8 and needs 24 bytes.
  if (picture.rgba.size() !=
      static_cast<std::size_t>(pitch) * static_cast<std::size_t>(picture.height)) {
    return std::nullopt;
  }
  // The surface only borrows the pixels; SDL takes them as writable but does not write to them
  // while saving.
  auto* pixels = const_cast<std::uint8_t*>( // NOLINT(cppcoreguidelines-pro-type-const-cast)
      picture.rgba.data());
  const SurfacePointer surface(SDL_CreateRGBSurfaceWithFormatFrom(
      pixels, picture.width, picture.height, 32, pitch, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    return std::nullopt;
  }
  std::string output;
  SDL_RWops* stream = open_string_stream(output);
  if (stream == nullptr) {
    return std::nullopt;
  }
  // The 1 hands the stream over to be closed by the save, so it has no StreamPointer and must not
  // be touched afterwards.
  if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0) {
    return std::nullopt;
  }
  return output;
}

std::optional<Picture> decode_png(std::string_view bytes) {
  // SDL takes the length as an int, so longer input is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    return std::nullopt;
  }
  // The stream reads the caller's bytes without copying them. The PNG check puts the position
  // back, so loading starts at the first byte.
  const StreamPointer stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
  // The loader reads any format it knows; a cache file must be a PNG and nothing else.
  if (!stream || IMG_isPNG(stream.get()) == 0) {
    return std::nullopt;
  }
  const SurfacePointer loaded(IMG_LoadPNG_RW(stream.get()));
  if (!loaded) {
    return std::nullopt;
  }
  // A PNG may load as palette, grey or RGB; after this each pixel is four bytes in the order R, G,
  // B, A.
  const SurfacePointer converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!converted || SDL_LockSurface(converted.get()) != 0) {
    return std::nullopt;
  }
  Picture picture;
  picture.width = converted->w;
  picture.height = converted->h;
  const auto row = static_cast<std::size_t>(picture.width) * 4;
  picture.rgba.resize(row * static_cast<std::size_t>(picture.height));
  const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
  // Copied row by row because a surface's pitch may be larger than its pixels need, while Picture
  // has no gaps between rows.
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(picture.rgba.data() + static_cast<std::size_t>(y) * row,
                pixels + static_cast<std::ptrdiff_t>(y) * converted->pitch, row);
  }
  SDL_UnlockSurface(converted.get());
  return picture;
}

} // namespace zelvane
