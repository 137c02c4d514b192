/*
 * Follows one pointer from down to up and turns it into engine touch input, text focus and control
 * presses. Going down records the screen, control and field under the point; lifting looks them up
 * again and compares. Moves wait in a single slot, emptied by `before_frame` or by the lift.
 */
#include "platform/sdl/touch_router.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/sdl/element_placement.hpp"

#include <utility>

namespace zelvane::sdl {

namespace {

// Canvas units per notch: about one row of the game's lists.
constexpr float k_wheel_notch = 100.0F;

} // namespace

Element* control_at(const Screen& screen, Vec2 point) {
  Element* topmost = nullptr;
  for_each_drawn(screen.root(), [&](Element& element, const Placement& placement) {
    if (element.is_control() && placement.contains(element, point)) {
      // The walk goes on after a hit, since a control drawn later lies on top and must replace
      // this one.
      topmost = &element;
    }
  });
  return topmost;
}

Element* field_at(const Screen& screen, Vec2 point) {
  Element* topmost = nullptr;
  for_each_drawn(screen.root(), [&](Element& element, const Placement& placement) {
    if (element.input_field() != nullptr && placement.contains(element, point)) {
      topmost = &element;
    }
  });
  return topmost;
}

void TouchRouter::down(Pointer pointer, Vec2 point) {
  if (m_pointer) {
    return;
  }
  m_pointer = pointer;
  m_engine.touch_input().push(TouchPhase::began, point);
  m_screen = m_engine.screen();
  m_control = m_screen != nullptr ? control_at(*m_screen, point) : nullptr;
  m_field = m_screen != nullptr ? field_at(*m_screen, point) : nullptr;
}

void TouchRouter::move(Pointer pointer, Vec2 point) {
  if (m_pointer == pointer) {
    m_pending_move = point;
  }
}

void TouchRouter::up(Pointer pointer, Vec2 point) {
  if (m_pointer != pointer) {
    return;
  }
  // A move still waiting must go out before the end, or the next frame would send it after the
  // touch had ended.
  flush_move();
  m_engine.touch_input().push(TouchPhase::ended, point);
  m_pointer.reset();
  auto* began_on = std::exchange(m_control, nullptr);
  auto* began_in = std::exchange(m_field, nullptr);
  auto* screen = m_engine.screen();
  // A screen loaded since the touch began holds none of the controls it began on.
  if (screen == nullptr || screen != m_screen) {
    return;
  }
  const auto* field = field_at(*screen, point);
  // Done before the control check below returns, so that a tap on no control still updates the
  // focus.
  m_engine.text_entry().focus(field == began_in ? began_in : nullptr);
  if (began_on == nullptr) {
    return;
  }
  auto* control = control_at(*screen, point);
  // A control that does not take presses still covers those below it.
  if (control == began_on && control->interactable()) {
    m_engine.press(*control);
  }
}

void TouchRouter::wheel(float notches) {
  // Two notches away from the player push 200 units, half a notch back pushes -50.
  m_engine.touch_input().push_wheel(notches * k_wheel_notch);
}

void TouchRouter::before_frame() { flush_move(); }

void TouchRouter::flush_move() {
  if (m_pending_move) {
    m_engine.touch_input().push(TouchPhase::moved, *m_pending_move);
    m_pending_move.reset();
  }
}

} // namespace zelvane::sdl
