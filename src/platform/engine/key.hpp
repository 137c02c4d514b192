#pragma once

#include <optional>
#include <string_view>

namespace zelvane {

// The keys the game answers outside text fields. Enter and Space press the screen's main
// control; the others press the control a layout binds to them ("key_controls").
enum class Key { enter, space, escape, left, right, up, down };

// The key a layout or a script names ("enter", "space", "escape", "left", "right", "up",
// "down"), or nothing.
std::optional<Key> key_named(std::string_view name);

} // namespace zelvane
