#pragma once

#include "platform/engine/controller_type.hpp"

namespace zelvane::menus {

// A vertical list that a drag scrolls: it moves its own element so that the top edge of
// `list` stays at `top` (in its parent's units) until the player drags it up, and never
// further than the list's bottom edge reaching `top` - `height`. The list may change its
// height at any time (the main page fits it to its tiles); the limits follow. The mouse wheel
// scrolls it as a drag does.
class ScrollList final : public Controller {
public:
  static void describe(ControllerTable<ScrollList>& table);

  void frame(float delta) override;
  // Back to the top of the list, as a list of new content starts.
  void to_top();

  Element* list = nullptr;
  float top = 0.0F;
  float height = 0.0F;

private:
  void place();

  float m_scrolled = 0.0F;
  float m_last_y = 0.0F;
  bool m_dragging = false;
};

} // namespace zelvane::menus
