#pragma once

#include "server/art/canvas.hpp"

#include <optional>
#include <string>

namespace zelvane::art {

// The canvas as JPEG bytes, or nothing if encoding failed. JPEG has no transparency: the
// canvas is meant to be opaque.
std::optional<std::string> encode_jpeg(const Canvas& canvas, int quality);
// The canvas as PNG bytes with its transparency, or nothing if encoding failed.
std::optional<std::string> encode_png(const Canvas& canvas);

} // namespace zelvane::art
