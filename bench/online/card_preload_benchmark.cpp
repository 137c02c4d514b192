// The online booster screen with the backend the game starts inside itself. First the time
// from loading `oldbooster` to the ten card pictures of the packet in the picture cache (the
// preload hides `cardsloader` then); cold: the cache is emptied before every load, so each
// picture is fetched from the backend; warm: the pictures are already there. Then one frame of
// the online reveal in the middle of the pack, measured as the local reveal's frame is
// (bench/frame): game logic and drawing with SDL's software renderer apart, at 540 x 960.

#include "app/asset_folders.hpp"
#include "app/game_setup.hpp"
#include "app/options.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/net/picture_downloader.hpp"
#include "platform/sdl/offscreen_renderer.hpp"
#include "platform/tasks/main_thread_queue.hpp"
#include "state/preference_keys.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace zelvane {
namespace {

constexpr double k_frame = 1.0 / 60.0;
// 2.5 s and 0.5 s of frames, as the local reveal's benchmark runs them.
constexpr int k_opening_frames = 150;
constexpr int k_settling_frames = 30;

void run_frames(Engine& engine, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    engine.run_frame(k_frame);
  }
}

class PreloadScreen {
public:
  PreloadScreen() : m_folder(made_folder()), m_setup(options(m_folder)) {
    auto& preferences = m_setup.engine().preferences();
    preferences.set_text(keys::k_coll, "003");
    preferences.set_text(keys::k_cardspacket, "5|6|9994|8|9|10|11|12|1003|10004|");
    preferences.set_int(keys::k_remains, 10);
    preferences.set_int(keys::k_earns, 326);
    preferences.set_int(keys::k_level, 1);
    preferences.set_int(keys::k_afterxp, 25);
  }
  PreloadScreen(const PreloadScreen&) = delete;
  PreloadScreen& operator=(const PreloadScreen&) = delete;
  PreloadScreen(PreloadScreen&&) = delete;
  PreloadScreen& operator=(PreloadScreen&&) = delete;
  ~PreloadScreen() { std::filesystem::remove_all(m_folder); }

  Engine& engine() { return m_setup.engine(); }
  Screen& screen() { return *m_setup.engine().screen(); }

  void empty_cache() { m_setup.engine().pictures().clear_cache(); }

  // Loads the booster screen and runs frames, each as soon as a download is delivered, until
  // the preload is over.
  void load_until_cached() {
    auto& engine = m_setup.engine();
    engine.load_screen("oldbooster");
    auto& loader = engine.screen()->get("cardsloader");
    auto& queue = engine.main_thread();
    while (loader.scale().x != 0.0F) {
      if (!queue.idle() && !queue.wait_for_delivery(std::chrono::seconds(10))) {
        throw std::runtime_error("the card pictures did not arrive");
      }
      engine.run_frame(k_frame);
    }
  }

private:
  static std::filesystem::path made_folder() {
    auto folder = std::filesystem::temp_directory_path() /
                  ("zelvane-preload-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
  }
  static Options options(const std::filesystem::path& folder) {
    Options chosen;
    chosen.headless = true;
    chosen.data_dir = folder.string();
    chosen.seed = 1;
    return chosen;
  }

  std::filesystem::path m_folder;
  GameSetup m_setup;
};

// The pack open with three cards shown, an ultra among them, as the local frame benchmark has it.
void reveal_three_cards(PreloadScreen& reveal) {
  reveal.load_until_cached();
  auto& engine = reveal.engine();
  run_frames(engine, k_opening_frames);
  for (int card = 0; card < 3; ++card) {
    engine.press(reveal.screen().get("TapToReveal"));
  }
  run_frames(engine, k_settling_frames);
}

void BM_CardPicturesCold(benchmark::State& state) {
  PreloadScreen screen;
  while (state.KeepRunning()) {
    state.PauseTiming();
    screen.empty_cache();
    state.ResumeTiming();
    screen.load_until_cached();
  }
}
BENCHMARK(BM_CardPicturesCold)->Unit(benchmark::kMillisecond);

void BM_CardPicturesWarm(benchmark::State& state) {
  PreloadScreen screen;
  screen.load_until_cached();
  while (state.KeepRunning()) {
    screen.load_until_cached();
  }
}
BENCHMARK(BM_CardPicturesWarm)->Unit(benchmark::kMillisecond);

void BM_OnlineRevealFrameLogic(benchmark::State& state) {
  PreloadScreen reveal;
  reveal_three_cards(reveal);
  while (state.KeepRunning()) {
    reveal.engine().run_frame(k_frame);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_OnlineRevealFrameLogic);

void BM_OnlineRevealFrameDrawing(benchmark::State& state) {
  PreloadScreen reveal;
  reveal_three_cards(reveal);
  sdl::OffscreenRenderer renderer(media_sources(reveal.engine()));
  while (state.KeepRunning()) {
    renderer.draw(reveal.screen());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_OnlineRevealFrameDrawing);

} // namespace
} // namespace zelvane
