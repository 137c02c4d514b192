/*
 * Plays queued touch events back one per frame; once the queue is empty, the last touch rests as
 * stationary, or disappears the frame after it ended.
 */
#include "platform/engine/touch_input.hpp"

#include <utility>

namespace zelvane {

void TouchInput::push(TouchPhase phase, Vec2 position) { m_events.push_back({phase, position}); }

void TouchInput::next_frame() {
  m_wheel = std::exchange(m_pending_wheel, 0.0F);
  if (!m_events.empty()) {
    m_current = m_events.front();
    m_events.pop_front();
    return;
  }
  if (!m_current) {
    return;
  }
  if (m_current->phase == TouchPhase::ended) {
    m_current.reset();
  } else {
    m_current->phase = TouchPhase::stationary;
  }
}

} // namespace zelvane
