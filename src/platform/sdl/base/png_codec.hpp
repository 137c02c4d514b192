#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {

// A picture in memory: rows from the top, four bytes per pixel in the order red, green, blue,
// alpha.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool operator==(const Picture&) const = default;
};

// The PNG file form of a picture, or nothing when the picture is empty or its bytes do not
// match its size.
std::optional<std::string> encode_png(const Picture& picture);

// The picture held by PNG bytes, or nothing when the bytes are not a readable PNG.
std::optional<Picture> decode_png(std::string_view bytes);

} // namespace zelvane
