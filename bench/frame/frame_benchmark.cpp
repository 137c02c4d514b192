// One frame of the drawing tests' screen (tests/platform/sdl/layouts/sdl_test_screen.json)
// drawn offscreen at 540 x 960 with SDL's software renderer, as `shot` and the headless game
// draw it. Each iteration is one frame, so items per second are frames per second. The cases:
// the screen as it stands (every texture cached); a text that changes every frame, as a
// count-up does (its letters drawn anew); the screen over a full-canvas generated backdrop; and
// a whole `shot`, with the PNG encoding and the file.

#include "platform/core/random_source.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/sdl/offscreen_renderer.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/settings.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace zelvane {
namespace {

std::filesystem::path media_folder() {
#ifdef ZELVANE_GENERATED_ASSETS_DIR
  return ZELVANE_GENERATED_ASSETS_DIR;
#else
  return {};
#endif
}

// The engine holding the test screen.
class TestScreen {
public:
  TestScreen()
      : m_engine({m_preferences, m_credentials, m_random, m_settings,
                  std::filesystem::temp_directory_path(), ZELVANE_TEST_LAYOUTS_DIR},
                 m_registry) {
    m_engine.load_screen("sdl_test_screen");
  }

  Screen& screen() { return *m_engine.screen(); }

private:
  PreferenceStore m_preferences;
  CredentialStore m_credentials;
  SeededRandom m_random{1};
  Settings m_settings;
  ControllerRegistry m_registry;
  Engine m_engine;
};

void count_frames(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_DrawTestScreen(benchmark::State& state) {
  TestScreen test;
  sdl::OffscreenRenderer renderer({media_folder(), {}});
  while (state.KeepRunning()) {
    renderer.draw(test.screen());
  }
  count_frames(state);
}
BENCHMARK(BM_DrawTestScreen);

void BM_DrawTestScreenWithAChangingText(benchmark::State& state) {
  TestScreen test;
  sdl::OffscreenRenderer renderer({media_folder(), {}});
  auto& label = test.screen().get("Label");
  int money = 0;
  while (state.KeepRunning()) {
    label.set_text("<color=gold>$" + std::to_string(money += 17) + "</color>");
    renderer.draw(test.screen());
  }
  count_frames(state);
}
BENCHMARK(BM_DrawTestScreenWithAChangingText);

void BM_DrawTestScreenOverABackdrop(benchmark::State& state) {
  TestScreen test;
  auto& root = test.screen().root();
  root.set_picture("backgrounds/booster");
  root.set_size({1080.0F, 1920.0F});
  sdl::OffscreenRenderer renderer({media_folder(), {}});
  while (state.KeepRunning()) {
    renderer.draw(test.screen());
  }
  count_frames(state);
}
BENCHMARK(BM_DrawTestScreenOverABackdrop);

void BM_ShotOfTheTestScreen(benchmark::State& state) {
  TestScreen test;
  sdl::OffscreenRenderer renderer({media_folder(), {}});
  const auto file = std::filesystem::temp_directory_path() /
                    ("zelvane-frame-bench-" + std::to_string(::getpid()) + ".png");
  while (state.KeepRunning()) {
    renderer.write_png(test.screen(), file);
  }
  std::filesystem::remove(file);
  count_frames(state);
}
BENCHMARK(BM_ShotOfTheTestScreen)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelvane
