// The windowed game left on the local menu with nothing moving: frames of the real frame loop
// (events, engine frame, drawing, pacing) in a window of SDL's dummy video driver, which draws
// in software as a machine without a GPU does. Each iteration is one frame of the loop; the
// counters are the main thread's CPU time over the wall time of the frames (`cpu_share`, 1 is
// a busy core) and the share of frames that were drawn (`drawn_share`).

#include "app/all_controllers.hpp"
#include "app/asset_folders.hpp"
#include "app/frame_loop.hpp"
#include "platform/core/random_source.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdl/game_window.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/settings.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace zelvane {
namespace {

double thread_cpu_seconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double wall_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class IdleMenu {
public:
  IdleMenu()
      : m_engine({m_preferences, m_credentials, m_random, m_settings,
                  std::filesystem::temp_directory_path(), ZELVANE_LAYOUTS_DIR},
                 m_registry) {
    m_settings.backend = BackendMode::none;
    register_all_controllers(m_registry);
    m_window = std::make_unique<sdl::GameWindow>("Zelvane", media_sources(m_engine));
    m_engine.load_screen("Lmenu");
    m_loop = std::make_unique<FrameLoop>(m_engine, *m_window, nullptr);
    // The experience bar counts up, then nothing moves.
    for (int frame = 0; frame < 120; ++frame) {
      m_loop->turn();
    }
  }

  FrameLoop& loop() { return *m_loop; }

private:
  PreferenceStore m_preferences;
  CredentialStore m_credentials;
  SeededRandom m_random{1};
  Settings m_settings;
  ControllerRegistry m_registry;
  Engine m_engine;
  std::unique_ptr<sdl::GameWindow> m_window;
  std::unique_ptr<FrameLoop> m_loop;
};

void BM_IdleMenuWindow(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  IdleMenu menu;
  const auto drawn_before = menu.loop().drawn_frames();
  const double cpu_start = thread_cpu_seconds();
  const double wall_start = wall_seconds();
  while (state.KeepRunning()) {
    menu.loop().turn();
  }
  const double wall = wall_seconds() - wall_start;
  state.counters["cpu_share"] = (thread_cpu_seconds() - cpu_start) / wall;
  state.counters["drawn_share"] = static_cast<double>(menu.loop().drawn_frames() - drawn_before) /
                                  static_cast<double>(state.iterations());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_IdleMenuWindow)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelvane
