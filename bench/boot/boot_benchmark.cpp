// From the start of `welcome` with a stored token to an interactive `menu1.1` (the main page
// loaded and its player state refreshed), with the embedded backend, headless. Cold: the pack
// pictures of the pack list are not cached yet, so the boot downloads and stores every one;
// warm: they are all cached. Frames run back to back, so the figure is the work and the
// backend's answers, not the frame pacing.

#include "app/game_setup.hpp"
#include "app/options.hpp"
#include "catalogue/pack_list.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace zelvane {
namespace {

constexpr double k_frame = 1.0 / 60.0;

// Runs frames until `done` holds with no request in flight, for at most a minute. Each frame
// is given the wall time since the one before, so that the requests' timeouts run in real
// time while frames follow each other without waiting.
template <class Done> void run_until(Engine& engine, Done done) {
  using Clock = std::chrono::steady_clock;
  const auto give_up = Clock::now() + std::chrono::minutes(1);
  auto last = Clock::now();
  while (!(done() && engine.main_thread().idle())) {
    const auto now = Clock::now();
    if (now > give_up) {
      throw std::runtime_error("the boot did not reach an interactive main page");
    }
    engine.run_frame(std::chrono::duration<double>(now - last).count());
    last = now;
  }
}

bool on_main_page(const Engine& engine) {
  return engine.screen() != nullptr && engine.screen()->name() == "menu1.1";
}

// A game on its own data folder with a guest signed up through the start screen.
class Booted {
public:
  Booted()
      : m_folder(std::filesystem::temp_directory_path() /
                 ("zelvane-boot-bench-" + std::to_string(::getpid()))),
        m_setup(options(m_folder)) {
    auto& engine = m_setup.engine();
    engine.preferences().set_text(keys::tutorial("21"), "done");
    engine.load_screen("welcome");
    engine.run_frame(k_frame);
    engine.press(engine.screen()->get("GuestButton"));
    run_until(engine, [&engine] { return on_main_page(engine); });
  }
  Booted(const Booted&) = delete;
  Booted& operator=(const Booted&) = delete;
  Booted(Booted&&) = delete;
  Booted& operator=(Booted&&) = delete;
  ~Booted() { std::filesystem::remove_all(m_folder); }

  Engine& engine() { return m_setup.engine(); }

  void forget_pack_pictures() {
    for (const auto& record :
         catalogue::parse_pack_list(engine().preferences().get_text(keys::k_stockcache))) {
      std::filesystem::remove(m_folder / std::string(record.id()));
    }
  }

  void boot() {
    auto& game = engine();
    game.load_screen("welcome");
    game.run_frame(k_frame);
    run_until(game, [&game] { return on_main_page(game); });
  }

private:
  static Options options(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    Options options;
    options.headless = true;
    options.data_dir = folder.string();
    options.seed = 1;
    return options;
  }

  std::filesystem::path m_folder;
  GameSetup m_setup;
};

void BM_BootToMainPage_Cold(benchmark::State& state) {
  Booted game;
  while (state.KeepRunning()) {
    state.PauseTiming();
    game.forget_pack_pictures();
    state.ResumeTiming();
    game.boot();
  }
}
BENCHMARK(BM_BootToMainPage_Cold)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_BootToMainPage_Warm(benchmark::State& state) {
  Booted game;
  while (state.KeepRunning()) {
    game.boot();
  }
}
BENCHMARK(BM_BootToMainPage_Warm)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zelvane
