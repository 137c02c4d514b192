// The inventory against a backend of its own in this process: the time from pressing a
// collection button to the ten slots of its first page showing their card pictures. Cold: the
// picture cache is emptied before every press, so each picture is fetched from the backend;
// warm: the pictures are already there. Both include the cards request itself.

#include "app/game_setup.hpp"
#include "app/options.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/net/picture_downloader.hpp"
#include "platform/tasks/main_thread_queue.hpp"
#include "server/embedded_server.hpp"
#include "server/open_storage.hpp"
#include "server/security/tokens.hpp"
#include "state/preference_keys.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace zelvane {
namespace {

constexpr double k_frame = 1.0 / 60.0;
// A minute of frames: far more than the boot or a page takes when all goes well.
constexpr int k_frames_to_give_up = 3600;
constexpr std::string_view k_button = "collection 003";
// Ten cards of collection "003" that the backend draws pictures for.
constexpr std::array<int, 10> k_cards = {5, 6, 8, 9, 10, 11, 12, 1003, 9994, 10004};

std::string slot_name(int slot) { return "card (" + std::to_string(slot) + ")"; }

// A player holding the ten cards, written into a fresh backend database; its token.
std::string stored_player(const std::filesystem::path& database) {
  const auto storage = server::open_storage("sqlite:" + database.string());
  auto session = storage->session();
  server::WriteTransaction transaction(*session);
  server::Account player;
  player.name = "collector";
  player.money = 300;
  const auto id = session->create_account(player, "");
  if (!id) {
    throw std::runtime_error("the bench database already holds its player");
  }
  auto token = server::new_token();
  session->add_token(*id, *server::token_hash(token));
  std::vector<server::CardKey> cards;
  cards.reserve(k_cards.size());
  for (const int number : k_cards) {
    cards.push_back({"003", number});
  }
  session->add_cards(*id, cards);
  transaction.commit();
  return token;
}

class InventoryScreen {
public:
  InventoryScreen()
      : m_folder(made_folder()), m_token(stored_player(m_folder / "backend.db")),
        m_backend(m_folder / "backend.db"), m_setup(options(m_folder, m_backend)) {
    auto& engine = m_setup.engine();
    engine.credentials().set_text(keys::k_token, m_token);
    engine.preferences().set_text(keys::tutorial("3"), "done");
    engine.preferences().set_text(keys::tutorial("21"), "done");
    // The boot stores the backend's pack list, which the inventory builds its buttons from.
    engine.load_screen("welcome");
    run_until([&] { return engine.screen()->name() == "menu1.1"; });
    engine.load_screen("inv");
    engine.run_frame(k_frame);
  }
  InventoryScreen(const InventoryScreen&) = delete;
  InventoryScreen& operator=(const InventoryScreen&) = delete;
  InventoryScreen(InventoryScreen&&) = delete;
  InventoryScreen& operator=(InventoryScreen&&) = delete;
  ~InventoryScreen() { std::filesystem::remove_all(m_folder); }

  void empty_cache() { m_setup.engine().pictures().clear_cache(); }

  // Presses the collection button and runs frames, each as soon as an answer is delivered,
  // until the ten slots show their pictures; the frames it took.
  int press_until_shown() {
    auto& engine = m_setup.engine();
    auto& screen = *engine.screen();
    engine.press(screen.get(k_button));
    if (screen.get(slot_name(0)).picture() != "Empty") {
      throw std::runtime_error("the press left the last pictures on the slots");
    }
    return run_until([&] {
      for (int slot = 0; slot < static_cast<int>(k_cards.size()); ++slot) {
        if (!screen.get(slot_name(slot)).picture().starts_with("http")) {
          return false;
        }
      }
      return true;
    });
  }

private:
  template <class Done> int run_until(const Done& done) {
    auto& engine = m_setup.engine();
    auto& queue = engine.main_thread();
    int frame = 0;
    for (; !done(); ++frame) {
      if (frame == k_frames_to_give_up ||
          (!queue.idle() && !queue.wait_for_delivery(std::chrono::seconds(10)))) {
        throw std::runtime_error("the backend did not answer, or a picture is missing");
      }
      engine.run_frame(k_frame);
    }
    return frame;
  }

  static std::filesystem::path made_folder() {
    auto folder = std::filesystem::temp_directory_path() /
                  ("zelvane-inventory-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
  }
  static Options options(const std::filesystem::path& folder,
                         const server::EmbeddedServer& backend) {
    Options chosen;
    chosen.headless = true;
    chosen.data_dir = (folder / "data").string();
    chosen.seed = 1;
    chosen.server = backend.base_address();
    return chosen;
  }

  std::filesystem::path m_folder;
  std::string m_token;
  server::EmbeddedServer m_backend;
  GameSetup m_setup;
};

// Frames per press, beside the time: each waits for a delivery, so the count says how many
// rounds of answers a page took.
void count_frames(benchmark::State& state, std::int64_t frames) {
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void BM_CollectionPicturesCold(benchmark::State& state) {
  InventoryScreen screen;
  std::int64_t frames = 0;
  while (state.KeepRunning()) {
    state.PauseTiming();
    screen.empty_cache();
    state.ResumeTiming();
    frames += screen.press_until_shown();
  }
  count_frames(state, frames);
}
BENCHMARK(BM_CollectionPicturesCold)->Unit(benchmark::kMillisecond);

void BM_CollectionPicturesWarm(benchmark::State& state) {
  InventoryScreen screen;
  screen.press_until_shown();
  std::int64_t frames = 0;
  while (state.KeepRunning()) {
    frames += screen.press_until_shown();
  }
  count_frames(state, frames);
}
BENCHMARK(BM_CollectionPicturesWarm)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelvane
