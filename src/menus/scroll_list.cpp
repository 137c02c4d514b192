/*
 * Scrolls a list through one distance, m_scrolled, which drags and the wheel change and place()
 * turns into the element's position. Each frame ends in place(), so the limits follow the list's
 * current height.
 */
#include "menus/scroll_list.hpp"

#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"

#include <algorithm>

namespace zelvane::menus {

void ScrollList::describe(ControllerTable<ScrollList>& table) {
  table.field("list", &ScrollList::list)
      .field("top", &ScrollList::top)
      .field("height", &ScrollList::height);
}

void ScrollList::frame(float /*delta*/) {
  if (const auto& touch = engine().touch()) {
    const float y = touch->position.y;
    if (touch->phase == TouchPhase::began) {
      m_dragging = true;
    } else if (m_dragging) {
      // Movement counts from the y of the last touch frame, so the frame where a touch began adds
      // nothing.
      m_scrolled += y - m_last_y;
    }
    m_dragging = m_dragging && touch->phase != TouchPhase::ended;
    m_last_y = y;
  }
  m_scrolled -= engine().touch_input().wheel();
  place();
}

void ScrollList::to_top() {
  m_scrolled = 0.0F;
  place();
}

void ScrollList::place() {
  if (list == nullptr) {
    return;
  }
  const float overflow = std::max(0.0F, list->size().y - height);
  // A list 900 high in a height of 600 scrolls from 0 to 300; one that fits stays at 0.
  m_scrolled = std::clamp(m_scrolled, 0.0F, overflow);
  const float list_top = list->position().y + list->size().y / 2.0F;
  auto position = element().position();
  position.y = top - list_top + m_scrolled;
  element().set_position(position);
}

} // namespace zelvane::menus
