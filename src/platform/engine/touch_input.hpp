#pragma once

#include "platform/engine/geometry.hpp"

#include <deque>
#include <optional>

namespace zelvane {

enum class TouchPhase { began, moved, stationary, ended };

// The first touch on the screen, in canvas units.
struct Touch {
  TouchPhase phase = TouchPhase::began;
  Vec2 position;
};

// The platform pushes touch events as they happen; each frame the engine takes one of them, so
// that a touch that begins and ends between two frames is still seen beginning, then ending.
class TouchInput {
public:
  void push(TouchPhase phase, Vec2 position);
  // The touch of the current frame, if a finger is down or has just lifted.
  const std::optional<Touch>& current() const { return m_current; }
  // A turn of the mouse wheel, in canvas units: positive when the wheel turns away from the
  // player, which brings the top of a list into view. The turns between two frames add up.
  void push_wheel(float units) { m_pending_wheel += units; }
  // What the wheel turned since the frame before.
  float wheel() const { return m_wheel; }
  // Called by the engine at the start of each frame.
  void next_frame();

private:
  std::deque<Touch> m_events;
  std::optional<Touch> m_current;
  float m_pending_wheel = 0.0F;
  float m_wheel = 0.0F;
};

} // namespace zelvane
