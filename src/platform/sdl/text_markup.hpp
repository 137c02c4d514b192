#pragma once

#include "platform/engine/geometry.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane::sdl {

// A stretch of a text drawn in one colour and size (canvas units).
struct TextRun {
  std::string text;
  Colour colour;
  float size = 0.0F;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits a text with colour and size markup into runs:
//   <color=#rgb> <color=#rgba> <color=#rrggbb> <color=#rrggbbaa> <color=NAME> ... </color>
//   <size=N> ... </size>
//   <noparse> ... </noparse>   (what stands between is text as written; no tag nests in it)
// Tags nest; a closing tag ends the latest open tag of its kind, and tags left open run to the
// end. A markup colour replaces the base colour, and its alpha is multiplied by the base alpha,
// so that a fading element fades its coloured words too. Anything that is not one of these
// tags, a closing tag with nothing open included, is text as written.
std::vector<TextRun> parse_markup(std::string_view text, Colour base_colour, float base_size);

// The colour of a markup value: "#" and 3, 4, 6 or 8 hex digits, or a name (red, green, blue,
// white, black, yellow, orange, gold; any case).
std::optional<Colour> markup_colour(std::string_view value);

} // namespace zelvane::sdl
