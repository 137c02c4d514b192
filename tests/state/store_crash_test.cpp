// A process killed at any moment must leave a store that opens with the state of one of its
// flushes: never a torn file, never the "could not be read" path.

#include "platform/core/random_source.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"
#include "tests/support/scratch_folder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zelvane {
namespace {

using zelvane::testing::LogCapture;
using zelvane::testing::ScratchFolder;

enum class StoreKind { preferences, credentials };

std::unique_ptr<KeyValueStore> open_store(StoreKind kind, const std::filesystem::path& path) {
  if (kind == StoreKind::preferences) {
    return std::make_unique<PreferenceStore>(path);
  }
  return std::make_unique<CredentialStore>(path);
}

// A text whose length changes with every flush, so that a torn write would show.
std::string packet_of(std::int32_t step) {
  std::string packet;
  for (std::int32_t i = 0; i < 50 + step % 400; ++i) {
    packet += std::to_string(step) + "|";
  }
  return packet;
}

// The child: counts on from what the store holds, writing three keys that must agree, and
// flushing after each step, until it is killed.
[[noreturn]] void write_until_killed(StoreKind kind, const std::filesystem::path& path) {
  try {
    auto store = open_store(kind, path);
    for (std::int32_t step = store->get_int(keys::k_remains) + 1;; ++step) {
      store->set_int(keys::k_remains, step);
      store->set_text(keys::k_cardspacket, packet_of(step));
      store->set_int(keys::k_earns, step);
      store->flush();
    }
  } catch (...) {
    ::_exit(1);
  }
}

class StoreCrashTest : public ::testing::TestWithParam<StoreKind> {
protected:
  ScratchFolder m_folder;
  LogCapture m_log;
};

TEST_P(StoreCrashTest, AKilledWriterAlwaysLeavesAConsistentStore) {
  const auto path = m_folder / "store.json";
  const auto seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  SeededRandom random(seed);

  // At least 20 kills, and more while the writer has not got past 20 flushes: on a busy machine
  // a flush takes longer than the kill windows, and the check below must not hang on that.
  std::int32_t last_step = 0;
  for (int round = 0; round < 20 || (last_step <= 20 && round < 400); ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      write_until_killed(GetParam(), path);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random.range(1000, 15000)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself in round " << round;

    const auto store = open_store(GetParam(), path);
    const auto step = store->get_int(keys::k_remains);
    EXPECT_EQ(store->get_int(keys::k_earns), step) << "round " << round;
    EXPECT_EQ(store->get_text(keys::k_cardspacket), step == 0 ? "" : packet_of(step));
    EXPECT_GE(step, last_step) << "a flushed state was lost in round " << round;
    last_step = step;
    EXPECT_THAT(m_log.take(), ::testing::IsEmpty()) << "round " << round;
  }
  // The writer must have got far enough for the kills to land among its flushes.
  EXPECT_GT(last_step, 20);
  for (const auto& name : m_folder.file_names()) {
    EXPECT_THAT(name, ::testing::Not(::testing::HasSubstr("unreadable")));
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreCrashTest,
                         ::testing::Values(StoreKind::preferences, StoreKind::credentials),
                         [](const auto& tested) {
                           return tested.param == StoreKind::preferences ? "Preferences"
                                                                         : "Credentials";
                         });

} // namespace
} // namespace zelvane
