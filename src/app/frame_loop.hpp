#pragma once

#include "platform/sdl/touch_router.hpp"

#include <chrono>
#include <cstdint>

namespace zelvane {

class Engine;

namespace sdl {
class GameWindow;
class SoundPlayer;
} // namespace sdl

// The windowed game's frames: the window's events, one engine frame in real time, the sounds
// and the drawing, paced to the display.
class FrameLoop {
public:
  // `sound` may be null: the game then plays silent. All three outlive the loop.
  FrameLoop(Engine& engine, sdl::GameWindow& window, sdl::SoundPlayer* sound);

  // One frame; false once the player has closed the window.
  bool turn();
  // Frames until the player closes the window.
  void run();
  // Frames drawn so far.
  std::uint64_t drawn_frames() const { return m_drawn; }

private:
  using Clock = std::chrono::steady_clock;

  Engine& m_engine;
  sdl::GameWindow& m_window;
  sdl::SoundPlayer* m_sound;
  sdl::TouchRouter m_touches;
  Clock::duration m_refresh;
  Clock::time_point m_last;
  std::uint64_t m_drawn = 0;
};

} // namespace zelvane
