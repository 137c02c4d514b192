#pragma once

#include "platform/engine/element.hpp"

namespace zelvane::testing {

// An element's box on the canvas. The canvas is letterboxed into the window at one scale, so
// boxes that keep apart on the canvas keep apart at every window size.
struct Box {
  float left = 0;
  float right = 0;
  float bottom = 0;
  float top = 0;

  bool overlaps(const Box& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
};

inline Box canvas_box(const Element& element) {
  float x = element.position().x;
  float y = element.position().y;
  float scale_x = element.scale().x;
  float scale_y = element.scale().y;
  for (const auto* parent = element.parent(); parent != nullptr; parent = parent->parent()) {
    x = parent->position().x + parent->scale().x * x;
    y = parent->position().y + parent->scale().y * y;
    scale_x *= parent->scale().x;
    scale_y *= parent->scale().y;
  }
  const float half_width = element.size().x * scale_x / 2;
  const float half_height = element.size().y * scale_y / 2;
  return {x - half_width, x + half_width, y - half_height, y + half_height};
}

} // namespace zelvane::testing
