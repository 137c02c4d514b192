#pragma once

#include "platform/engine/element.hpp"
#include "platform/engine/geometry.hpp"
#include "platform/sdl/letterbox.hpp"

#include <cmath>

namespace zelvane::sdl {

// Where an element stands on the canvas: its centre, and the scale of it and all its parents
// together, which multiplies its size.
struct Placement {
  Vec2 centre;
  Vec2 scale{1.0F, 1.0F};

  // Width and height on the canvas; negative when mirrored.
  Vec2 extent(const Element& element) const {
    return {element.size().x * scale.x, element.size().y * scale.y};
  }
  bool contains(const Element& element, Vec2 point) const {
    const auto size = extent(element);
    return std::abs(point.x - centre.x) * 2.0F <= std::abs(size.x) &&
           std::abs(point.y - centre.y) * 2.0F <= std::abs(size.y);
  }
};

// Calls `action(element, placement)` for `root` and every element below it that is drawn, in
// drawing order: parents before children, earlier siblings first. Inactive elements and those
// with a zero scale on x or y are skipped with everything below them. The root stands for the
// whole canvas, centred on the canvas's centre.
template <class E, class Action> void for_each_drawn(E& root, Action&& action) {
  const auto walk = [&action](auto& self, E& element, const Placement& parent) -> void {
    const auto scale = element.scale();
    if (!element.active() || scale.x == 0.0F || scale.y == 0.0F) {
      return;
    }
    const auto offset = element.position();
    const Placement placement{
        {parent.centre.x + parent.scale.x * offset.x, parent.centre.y + parent.scale.y * offset.y},
        {parent.scale.x * scale.x, parent.scale.y * scale.y}};
    action(element, placement);
    for (const auto& child : element.children()) {
      self(self, *child, placement);
    }
  };
  walk(walk, root, Placement{{k_canvas_width / 2.0F, k_canvas_height / 2.0F}, {1.0F, 1.0F}});
}

} // namespace zelvane::sdl
