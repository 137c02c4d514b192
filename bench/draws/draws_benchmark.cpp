// Local pack openings as the game runs them: one CreateBooster or CreateSpecialBooster on the
// file-backed preference store, then the end-of-frame flush that puts the store on disk
// atomically. Each iteration is one pack, so items per second are packs per second, in wall
// time since the flush waits for the disk. The inventory strings are put back to a player's
// size before every pack, so that the store does not grow from one iteration to the next. The
// file goes to $ZELVANE_BENCH_DIR, else the system's temporary folder. The bare draws, without
// the store, are measured for comparison.

#include "catalogue/pack_draw.hpp"
#include "local/local_booster_generator.hpp"
#include "local/message_box_presenter.hpp"
#include "platform/core/random_source.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace zelvane {
namespace {

constexpr std::array<const char*, 7> k_collections{"001", "002", "003", "004", "005", "006", "007"};

class IgnoredMessageBox final : public local::MessageBoxPresenter {
public:
  void show(std::string_view /*title*/, std::string_view /*body*/) override {}
};

std::filesystem::path bench_store_path(const std::string& name) {
  const char* chosen = std::getenv("ZELVANE_BENCH_DIR");
  const std::filesystem::path base =
      chosen != nullptr ? chosen : std::filesystem::temp_directory_path();
  return base / ("zelvane-draws-bench-" + std::to_string(::getpid())) / name;
}

// Forty stored cards per collection, as after some play.
std::string player_inventory() {
  std::string inventory = "|";
  for (int card = 0; card < 40; ++card) {
    inventory += std::to_string(10000 + card) + "|";
  }
  return inventory;
}

void reset_inventories(PreferenceStore& store, const std::string& inventory) {
  for (const auto* collection : k_collections) {
    store.set_text(keys::local_inventory(collection), inventory);
  }
  store.set_text(keys::k_local_mythicals, "|");
}

// Enough money and levels that no opening of the run is refused.
void fill_like_a_player(PreferenceStore& store) {
  store.set_float(keys::k_local_money, 10'000'000.0F);
  store.set_int(keys::k_local_xp, 0);
  store.set_int(keys::k_local_level, 100'000'000);
  store.set_text(keys::k_playing_on, std::string(keys::k_playing_local));
  for (const auto* special : {"901", "902", "903", "904", "905"}) {
    store.set_int(keys::local_opened(special), 0);
  }
  reset_inventories(store, player_inventory());
}

template <typename Open>
void run_openings(benchmark::State& state, const std::string& name, Open open) {
  const auto path = bench_store_path(name);
  {
    PreferenceStore store(path);
    fill_like_a_player(store);
    store.flush();
    SeededRandom random(7);
    IgnoredMessageBox message_box;
    local::LocalBoosterGenerator generator(store, random, message_box);
    const auto inventory = player_inventory();
    for ([[maybe_unused]] auto _ : state) {
      reset_inventories(store, inventory);
      const auto result = open(generator);
      if (result == local::LocalBoosterGenerator::k_refused) {
        state.SkipWithError("opening refused");
        break;
      }
      store.flush();
      benchmark::DoNotOptimize(result.data());
    }
    state.SetItemsProcessed(state.iterations());
  }
  std::filesystem::remove_all(path.parent_path());
}

void BM_CreateBooster(benchmark::State& state) {
  const std::string pack = k_collections.at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(pack);
  run_openings(state, "regular-" + pack, [&](local::LocalBoosterGenerator& generator) {
    return generator.CreateBooster(pack);
  });
}
BENCHMARK(BM_CreateBooster)->Arg(0)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CreateSpecialBooster(benchmark::State& state) {
  const std::string special = std::to_string(state.range(0));
  state.SetLabel(special);
  run_openings(state, "special-" + special, [&](local::LocalBoosterGenerator& generator) {
    return generator.CreateSpecialBooster(special);
  });
}
BENCHMARK(BM_CreateSpecialBooster)
    ->Arg(901)
    ->Arg(905)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_DrawRegularPack(benchmark::State& state) {
  SeededRandom random(7);
  while (state.KeepRunning()) {
    benchmark::DoNotOptimize(catalogue::draw_regular_pack("003", 0, random));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawRegularPack);

void BM_DrawSpecialPack(benchmark::State& state) {
  SeededRandom random(7);
  while (state.KeepRunning()) {
    benchmark::DoNotOptimize(catalogue::draw_special_pack("905", random));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawSpecialPack);

} // namespace
} // namespace zelvane
