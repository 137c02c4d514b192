#include "app/frame_loop.hpp"

#include "platform/engine/engine.hpp"
#include "platform/sdl/game_window.hpp"
#include "platform/sdl/sound_player.hpp"

#include <algorithm>
#include <thread>

namespace zelvane {

namespace {

// A stall longer than this (a dragged window, a suspended machine) counts as one frame of this
// length, so that the game does not leap ahead.
constexpr double k_longest_frame_seconds = 0.25;

} // namespace

FrameLoop::FrameLoop(Engine& engine, sdl::GameWindow& window, sdl::SoundPlayer* sound)
    : m_engine(engine), m_window(window), m_sound(sound), m_touches(engine),
      m_refresh(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(window.refresh_interval()))),
      m_last(Clock::now()) {}

bool FrameLoop::turn() {
  if (!m_window.handle_events(m_touches, m_engine)) {
    return false;
  }
  const auto start = Clock::now();
  const auto real_delta =
      std::min(std::chrono::duration<double>(start - m_last).count(), k_longest_frame_seconds);
  m_last = start;
  m_touches.before_frame();
  m_engine.run_frame(real_delta);
  if (m_sound != nullptr) {
    m_sound->update(m_engine.screen(), &m_engine.music().source);
  }
  if (m_window.present(m_engine.screen())) {
    ++m_drawn;
  }
  // Presenting waits for the display when the driver can; otherwise, and for the frames that
  // need no drawing, this keeps the pace of the display.
  std::this_thread::sleep_until(start + m_refresh);
  return true;
}

void FrameLoop::run() {
  while (turn()) {
  }
}

} // namespace zelvane
