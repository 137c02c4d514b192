#pragma once

#include "platform/engine/geometry.hpp"

#include <cstdint>
#include <optional>

namespace zelvane {
class Element;
class Engine;
class Screen;
} // namespace zelvane

namespace zelvane::sdl {

// The control a press at `point` (canvas units) lands on: the topmost active, shown control
// whose rectangle holds the point, or null. Later elements in drawing order are on top.
Element* control_at(const Screen& screen, Vec2 point);
// The topmost active, shown input field at `point`, or null.
Element* field_at(const Screen& screen, Vec2 point);

// A mouse or one finger.
struct Pointer {
  bool mouse = true;
  std::int64_t finger = 0;
  friend bool operator==(const Pointer&, const Pointer&) = default;
};

// Turns pointer events (canvas units) into the engine's first touch and presses. One pointer
// is followed at a time; others are ignored until it lifts. Moves are kept to one a frame, the
// latest, so that a quick drag does not queue up behind the frames. A control is pressed when
// the pointer lifts over the same control it went down on; a field lifted on in the same way
// takes the keyboard's focus, and a tap anywhere else ends its edit.
class TouchRouter {
public:
  explicit TouchRouter(Engine& engine) : m_engine(engine) {}

  void down(Pointer pointer, Vec2 point);
  void move(Pointer pointer, Vec2 point);
  void up(Pointer pointer, Vec2 point);
  // Notches of the mouse wheel, positive away from the player; each moves a list by one row.
  void wheel(float notches);
  // Before each frame: hands the engine the latest move.
  void before_frame();

private:
  void flush_move();

  Engine& m_engine;
  std::optional<Pointer> m_pointer;
  std::optional<Vec2> m_pending_move;
  const Screen* m_screen = nullptr;
  Element* m_control = nullptr;
  Element* m_field = nullptr;
};

} // namespace zelvane::sdl
