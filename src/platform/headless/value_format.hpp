#pragma once

#include "platform/engine/geometry.hpp"

#include <string>
#include <string_view>

namespace zelvane {

// The automation's output formats: floats in the shortest form that reads back to the same
// 32-bit value ("1", "0.69", "1.127273"), vectors and colours as their numbers joined by
// blanks, booleans as true or false, texts with line breaks written "\n".
std::string format_float(float value);
std::string format_vector(Vec2 value);
std::string format_vector(Vec3 value);
std::string format_colour(Colour colour);
std::string format_bool(bool value);
std::string format_text(std::string_view text);

} // namespace zelvane
