// The cost of the preference store as the game uses it: a frame's writes followed by the
// end-of-frame flush, which puts the whole store on disk atomically (and syncs it), and reads.
// The store is filled like a player's: the game's keys and a pack list of a few kilobytes.
// The file goes to $ZELVANE_BENCH_DIR, else the system's temporary folder.

#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace zelvane {
namespace {

std::filesystem::path bench_folder() {
  const char* chosen = std::getenv("ZELVANE_BENCH_DIR");
  const std::filesystem::path base =
      chosen != nullptr ? chosen : std::filesystem::temp_directory_path();
  return base / ("zelvane-store-bench-" + std::to_string(::getpid()));
}

// A store holding what a player's holds after some play.
void fill_like_a_player(PreferenceStore& store) {
  store.set_float(keys::k_local_money, 12345.0F);
  store.set_int(keys::k_local_xp, 17);
  store.set_int(keys::k_local_level, 23);
  store.set_text(keys::k_playing_on, std::string(keys::k_playing_online));
  for (int collection = 1; collection <= 7; ++collection) {
    std::string inventory = "|";
    for (int card = 0; card < 40; ++card) {
      inventory += std::to_string(9990 + card) + "|";
    }
    store.set_text(keys::local_inventory("00" + std::to_string(collection)), inventory);
  }
  for (int special = 901; special <= 905; ++special) {
    store.set_int(keys::local_opened(std::to_string(special)), special % 7);
  }
  std::string stockcache;
  for (int record = 0; record < 30; ++record) {
    stockcache += "00" + std::to_string(record) + R"(\Pack name )" + std::to_string(record) +
                  R"(\https://example.invalid/vrell/packs/)" + std::to_string(record) +
                  R"(.png\1 200\)" + std::to_string(record) + R"(\0.9\0.8\1.127273|)";
  }
  store.set_text(keys::k_stockcache, stockcache);
  store.set_float(keys::k_money, 5000.0F);
  store.set_int(keys::k_g_level, 12);
  store.set_int(keys::k_g_xp, 30);
  store.set_text(keys::k_g_username, "player");
  store.set_text(keys::k_g_upgrades, "1/2/0/0/3/0/0");
  store.set_int(keys::k_se_sfx, 1);
  store.set_int(keys::k_se_music, 1);
  store.flush();
}

class StoreFixture : public benchmark::Fixture {
public:
  void SetUp(benchmark::State& /*state*/) override {
    m_folder = bench_folder();
    std::filesystem::create_directories(m_folder);
    m_store.emplace(m_folder / "preferences.json");
    fill_like_a_player(*m_store);
  }
  void TearDown(benchmark::State& /*state*/) override {
    m_store.reset();
    std::filesystem::remove_all(m_folder);
  }

protected:
  std::filesystem::path m_folder;
  std::optional<PreferenceStore> m_store;
};

// One frame: N writes of changing values, then the end-of-frame flush.
BENCHMARK_DEFINE_F(StoreFixture, WritesThenFlush)(benchmark::State& state) {
  const auto writes = state.range(0);
  std::int32_t value = 0;
  for ([[maybe_unused]] auto _ : state) {
    for (std::int64_t i = 0; i < writes; ++i) {
      m_store->set_int(keys::k_remains, ++value);
    }
    m_store->flush();
  }
  state.SetItemsProcessed(state.iterations() * writes);
  state.counters["flushes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_REGISTER_F(StoreFixture, WritesThenFlush)->Arg(1)->Arg(10)->Arg(100)->UseRealTime();

// The end-of-frame flush of a frame that wrote nothing, paid by every frame.
BENCHMARK_DEFINE_F(StoreFixture, FlushWithoutWrites)(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    m_store->flush();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_REGISTER_F(StoreFixture, FlushWithoutWrites);

// Writes alone, as they cost inside a frame before the flush.
BENCHMARK_DEFINE_F(StoreFixture, WritesInMemory)(benchmark::State& state) {
  std::int32_t value = 0;
  for ([[maybe_unused]] auto _ : state) {
    m_store->set_int(keys::k_remains, ++value);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_REGISTER_F(StoreFixture, WritesInMemory);

BENCHMARK_DEFINE_F(StoreFixture, ReadInteger)(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    benchmark::DoNotOptimize(m_store->get_int(keys::k_local_level));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_REGISTER_F(StoreFixture, ReadInteger);

// A text read copies the value; the pack list is the longest text the screens read.
BENCHMARK_DEFINE_F(StoreFixture, ReadPackList)(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    benchmark::DoNotOptimize(m_store->get_text(keys::k_stockcache));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_REGISTER_F(StoreFixture, ReadPackList);

} // namespace
} // namespace zelvane
