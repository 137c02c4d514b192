#pragma once

#include "platform/engine/geometry.hpp"

#include <optional>
#include <string_view>

namespace zelvane {

enum class SwipeDirection { none, left, right, up, down };

// What a drag from `start` to `current` is: a horizontal swipe wins over a vertical one, and
// each needs to go beyond `swipe_range` (strictly).
SwipeDirection classify_swipe(Vec2 start, Vec2 current, float swipe_range);

// The debug line a swipe writes: "left", "right", "up" or "down"; empty for none.
std::string_view swipe_name(SwipeDirection direction);

// A touch that ends closer than `tap_range` to where it began, on both axes.
bool is_tap(Vec2 start, Vec2 end, float tap_range);

// The screen a horizontal swipe leads to from the swipe-linked screen numbered `actscene`
// (1 `profile`, 2 `menu`, 3 `inv`): a swipe to the left moves to the screen on the right.
std::optional<std::string_view> swipe_target(int actscene, SwipeDirection direction);

} // namespace zelvane
