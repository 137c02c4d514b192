// One frame of the local reveal screen (Lbooster) in the middle of a pack, at 540 x 960: the
// game logic of a frame (controllers, tasks, animators) and its drawing with SDL's software
// renderer, measured apart. Items per second are frames per second.

#include "app/all_controllers.hpp"
#include "platform/core/random_source.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/sdl/offscreen_renderer.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"
#include "state/settings.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

namespace zelvane {
namespace {

constexpr double k_frame = 1.0 / 60.0;

// The reveal screen of a bought "003" pack with three cards shown, an ultra among them.
class RevealScreen {
public:
  RevealScreen()
      : m_engine({m_preferences, m_credentials, m_random, m_settings,
                  std::filesystem::temp_directory_path(), ZELVANE_LAYOUTS_DIR},
                 m_registry) {
    m_settings.backend = BackendMode::none;
    register_all_controllers(m_registry);
    m_preferences.set_text(keys::k_coll, "003");
    m_preferences.set_text(keys::k_cardspacket, "5|6|9994|8|9|10|11|12|1003|10004|");
    m_preferences.set_int(keys::k_remains, 10);
    m_preferences.set_int(keys::k_earns, 326);
    m_preferences.set_int(keys::k_level, 1);
    m_preferences.set_int(keys::k_afterxp, 25);
    m_engine.load_screen("Lbooster");
    run_seconds(2.5);
    for (int card = 0; card < 3; ++card) {
      m_engine.press(*m_engine.screen()->find("TapToReveal"));
    }
    run_seconds(0.5);
  }

  Engine& engine() { return m_engine; }
  Screen& screen() { return *m_engine.screen(); }

private:
  // Counted in whole frames: a sum of 1/60 steps drifts and would run one frame too many.
  void run_seconds(double seconds) {
    const long frames = std::lround(seconds / k_frame);
    for (long frame = 0; frame < frames; ++frame) {
      m_engine.run_frame(k_frame);
    }
  }

  PreferenceStore m_preferences;
  CredentialStore m_credentials;
  SeededRandom m_random{1};
  Settings m_settings;
  ControllerRegistry m_registry;
  Engine m_engine;
};

std::filesystem::path media_folder() {
#ifdef ZELVANE_GENERATED_ASSETS_DIR
  return ZELVANE_GENERATED_ASSETS_DIR;
#else
  return {};
#endif
}

void BM_RevealFrameLogic(benchmark::State& state) {
  RevealScreen reveal;
  while (state.KeepRunning()) {
    reveal.engine().run_frame(k_frame);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_RevealFrameLogic);

void BM_RevealFrameDrawing(benchmark::State& state) {
  RevealScreen reveal;
  sdl::OffscreenRenderer renderer({media_folder(), {}});
  while (state.KeepRunning()) {
    renderer.draw(reveal.screen());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_RevealFrameDrawing);

} // namespace
} // namespace zelvane
