/*
 * Checks for a display, sets the game up, opens the window and runs the frame loop until it ends.
 * A missing display or a window that fails to open is explained on the error stream and returns 1;
 * errors from the game's setup pass through to the caller.
 */
#include "app/windowed_game.hpp"

#include "app/asset_folders.hpp"
#include "app/frame_loop.hpp"
#include "app/game_setup.hpp"
#include "app/sink_guard.hpp"
#include "backend/community_link.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdl/game_window.hpp"
#include "platform/sdl/sound_player.hpp"

#include <cstdlib>
#include <ostream>
#include <stdexcept>

namespace zelvane {

namespace {

constexpr const char* k_run_headless = "Run it headless with an automation script instead:\n"
                                       "  zelvane --headless --script FILE\n"
                                       "(see zelvane --help)\n";

// A variable set to empty text counts as not set.
bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

} // namespace

int run_windowed(const Options& options, const GameAdditions& additions, std::ostream& err) {
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    err << "Zelvane opens a window, but there is no display here (neither DISPLAY nor "
           "WAYLAND_DISPLAY is set).\n"
        << k_run_headless;
    return 1;
  }
  // Declared before the setup and so destroyed after it, which keeps warnings from the setup's
  // start and teardown on standard error.
  const SinkGuard warnings(std::make_shared<StderrLogSink>(LogLevel::warning));
  GameSetup setup(options, additions);
  const auto media = media_sources(setup.engine());
  std::unique_ptr<sdl::GameWindow> window;
  try {
    window = std::make_unique<sdl::GameWindow>("Zelvane", media);
  } catch (const std::runtime_error& failure) {
    err << "Zelvane cannot open its window: " << failure.what() << "\n" << k_run_headless;
    return 1;
  }
  const auto sound = sdl::SoundPlayer::open(media.folder);
  // In place before the first screen loads, and taken out once the loop has ended.
  backend::set_link_opener(&sdl::GameWindow::open_url);
  setup.engine().load_screen(k_first_screen);
  FrameLoop(setup.engine(), *window, sound.get()).run();
  backend::set_link_opener({});
  return 0;
}

} // namespace zelvane
