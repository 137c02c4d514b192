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
  for (double done = 0; done < 2.5; done += k_frame) {
    engine.run_frame(k_frame);
  }
  for (int card = 0; card < 3; ++card) {
    engine.press(reveal.screen().get("TapToReveal"));
  }
  for (double done = 0; done < 0.5; done += k_frame) {
    engine.run_frame(k_frame);
  }
}

void BM_CardPicturesCold(benchmark::State& state) {
  PreloadScreen screen;
  for (auto _ : state) {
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
  for (auto _ : state) {
    screen.load_until_cached();
  }
}
BENCHMARK(BM_CardPicturesWarm)->Unit(benchmark::kMillisecond);

void BM_OnlineRevealFrameLogic(benchmark::State& state) {
  PreloadScreen reveal;
  reveal_three_cards(reveal);
  for (auto _ : state) {
    reveal.engine().run_frame(k_frame);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_OnlineRevealFrameLogic);

void BM_OnlineRevealFrameDrawing(benchmark::State& state) {
  PreloadScreen reveal;
  reveal_three_cards(reveal);
  sdl::OffscreenRenderer renderer(media_sources(reveal.engine()));
  for (auto _ : state) {
    renderer.draw(reveal.screen());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_OnlineRevealFrameDrawing);

} // namespace
} // namespace zelvane
