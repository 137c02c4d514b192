/*
 * Stateless rules that turn touch points into a direction, and a direction into the name of a
 * screen. The SwipeDirection from classify_swipe is what swipe_name and swipe_target take, so the
 * caller has to keep the start point and the scene number itself.
 */
#include "navigation/swipe_rules.hpp"

#include <cmath>

namespace zelvane {

namespace {

constexpr int k_profile_scene = 1;
constexpr int k_menu_scene = 2;
constexpr int k_inventory_scene = 3;

} // namespace

SwipeDirection classify_swipe(Vec2 start, Vec2 current, float swipe_range) {
  const float dx = current.x - start.x;
  const float dy = current.y - start.y;
  // The horizontal tests come first: with a range of 200, dx -250 and dy 300 is a left swipe. A dx
  // of exactly -200 falls through to the vertical tests.
  if (dx < -swipe_range) {
    return SwipeDirection::left;
  }
  if (dx > swipe_range) {
    return SwipeDirection::right;
  }
  if (dy > swipe_range) {
    return SwipeDirection::up;
  }
  if (dy < -swipe_range) {
    return SwipeDirection::down;
  }
  return SwipeDirection::none;
}

std::string_view swipe_name(SwipeDirection direction) {
  switch (direction) {
  case SwipeDirection::left:
    return "left";
  case SwipeDirection::right:
    return "right";
  case SwipeDirection::up:
    return "up";
  case SwipeDirection::down:
    return "down";
  case SwipeDirection::none:
    return "";
  }
  return "";
}

bool is_tap(Vec2 start, Vec2 end, float tap_range) {
  return std::abs(end.x - start.x) < tap_range && std::abs(end.y - start.y) < tap_range;
}

std::optional<std::string_view> swipe_target(int actscene, SwipeDirection direction) {
  if (direction == SwipeDirection::left) {
    if (actscene == k_profile_scene) {
      return "menu";
    }
    if (actscene == k_menu_scene) {
      return "inv";
    }
  } else if (direction == SwipeDirection::right) {
    if (actscene == k_menu_scene) {
      return "profile";
    }
    if (actscene == k_inventory_scene) {
      return "menu";
    }
  }
  // Vertical swipes, the outer ends (right from 1, left from 3) and other scene numbers such as 0
  // lead nowhere.
  return std::nullopt;
}

} // namespace zelvane
