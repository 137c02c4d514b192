/*
 * Turns engine values into the one-line texts the automation prints, with each vector and colour
 * component going through format_float, so numbers look the same everywhere.
 */
#include "platform/headless/value_format.hpp"

#include <array>
#include <charconv>

namespace zelvane {

std::string format_float(float value) {
  // The shortest text of a 32-bit float, such as "-1.1754944e-38", is well under 32 characters, so
  // the conversion cannot run out of room and result.ec is not read.
  std::array<char, 32> digits{};
  // Without a format, to_chars writes the shortest text that reads back to the same float.
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  // to_chars writes no closing zero; result.ptr marks the end of the text.
  return {digits.data(), result.ptr};
}

std::string format_vector(Vec2 value) {
  return format_float(value.x) + " " + format_float(value.y);
}

std::string format_vector(Vec3 value) {
  return format_float(value.x) + " " + format_float(value.y) + " " + format_float(value.z);
}

std::string format_colour(Colour colour) {
  return format_float(colour.r) + " " + format_float(colour.g) + " " + format_float(colour.b) +
         " " + format_float(colour.a);
}

std::string format_bool(bool value) { return value ? "true" : "false"; }

std::string format_text(std::string_view text) {
  std::string written;
  written.reserve(text.size());
  for (const char character : text) {
    // Keeps a value on one output line: a text of "a", line feed, "b" comes out as the four
    // characters a\nb.
    if (character == '\n') {
      written += "\\n";
    } else {
      written += character;
    }
  }
  return written;
}

} // namespace zelvane
