#include "app/windowed_game.hpp"

#include "app/asset_folders.hpp"
#include "app/game_setup.hpp"
#include "app/sink_guard.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdl/game_window.hpp"
#include "platform/sdl/sound_player.hpp"
#include "platform/sdl/touch_router.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace zelvane {

namespace {

// A stall longer than this (a dragged window, a suspended machine) counts as one frame of this
// length, so that the game does not leap ahead.
constexpr double k_longest_frame_seconds = 0.25;

constexpr const char* k_run_headless = "Run it headless with an automation script instead:\n"
                                       "  zelvane --headless --script FILE\n"
                                       "(see zelvane --help)\n";

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

void run_frames(Engine& engine, sdl::GameWindow& window, sdl::SoundPlayer* sound) {
  using Clock = std::chrono::steady_clock;
  const auto refresh = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(window.refresh_interval()));
  sdl::TouchRouter touches(engine);
  auto last = Clock::now();
  while (window.handle_events(touches)) {
    const auto start = Clock::now();
    const auto real_delta =
        std::min(std::chrono::duration<double>(start - last).count(), k_longest_frame_seconds);
    last = start;
    touches.before_frame();
    engine.run_frame(real_delta);
    if (sound != nullptr) {
      sound->update(engine.screen());
    }
    window.present(engine.screen());
    // Presenting waits for the display when the driver can; otherwise this keeps the pace.
    std::this_thread::sleep_until(start + refresh);
  }
}

} // namespace

int run_windowed(const Options& options, std::ostream& err) {
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    err << "Zelvane opens a window, but there is no display here (neither DISPLAY nor "
           "WAYLAND_DISPLAY is set).\n"
        << k_run_headless;
    return 1;
  }
  const SinkGuard warnings(std::make_shared<StderrLogSink>(LogLevel::warning));
  GameSetup setup(options);
  const auto media = media_sources(setup.engine());
  std::unique_ptr<sdl::GameWindow> window;
  try {
    window = std::make_unique<sdl::GameWindow>("Zelvane", media);
  } catch (const std::runtime_error& failure) {
    err << "Zelvane cannot open its window: " << failure.what() << "\n" << k_run_headless;
    return 1;
  }
  const auto sound = sdl::SoundPlayer::open(media.folder);
  setup.engine().load_screen(k_first_screen);
  run_frames(setup.engine(), *window, sound.get());
  return 0;
}

} // namespace zelvane
