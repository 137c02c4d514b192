#include "platform/core/log.hpp"
#include "server/storage/sqlite/sqlite_checkpointer.hpp"
#include "server/storage/sqlite/sqlite_database.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <thread>

namespace zelvane::server::testing {
namespace {

using sqlite::Checkpointer;
using sqlite::Database;

class SqliteLog : public ::testing::Test {
protected:
  void SetUp() override {
    m_folder = fresh_folder("sqlite-log");
    m_path = m_folder / "log.db";
    Database setup(m_path);
    setup.execute("PRAGMA journal_mode = WAL; CREATE TABLE pages (content BLOB);");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }

  std::filesystem::path m_folder;
  std::filesystem::path m_path;
};

// Past its threshold the log is copied into the database file by the checkpointer, and the
// commits that follow write it again from its beginning; the committing connection never has
// to checkpoint it itself.
TEST_F(SqliteLog, TheCheckpointerStartsALongLogAgain) {
  std::mutex writer;
  Checkpointer checkpointer(m_path, writer);
  Database database(m_path);
  database.execute("PRAGMA synchronous = NORMAL;");
  int longest = 0;
  int latest = 0;
  database.watch_log([&](Database& committed, int pages) {
    longest = std::max(longest, pages);
    latest = pages;
    checkpointer.log_grew(committed, pages);
  });
  const auto commit_pages = [&](int pages) {
    const std::scoped_lock turn(writer);
    database.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                     std::to_string(pages) + ") INSERT INTO pages SELECT randomblob(4000) FROM n;");
  };
  while (latest < Checkpointer::k_checkpoint_pages) {
    commit_pages(1'000);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (latest >= Checkpointer::k_checkpoint_pages &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    commit_pages(1);
  }
  EXPECT_LT(latest, Checkpointer::k_checkpoint_pages) << "the log never started again";
  EXPECT_LT(longest, Checkpointer::k_most_pages);
}

// A checkpoint that cannot grow the database file (a full disk: here a limit on the size of the
// process's files) is tried again later; the server goes on, and nothing of the log is lost.
TEST_F(SqliteLog, ACheckpointThatFindsNoRoomIsTriedAgain) {
  std::mutex writer;
  Checkpointer checkpointer(m_path, writer);
  {
    Database database(m_path);
    database.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                     " INSERT INTO pages SELECT randomblob(4000) FROM n;");
  }
  const auto small = std::filesystem::file_size(m_path);
  auto sink = std::make_shared<MemoryLogSink>();
  log().add_sink(sink);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  const rlimit cramped{small, before.rlim_max};
  setrlimit(RLIMIT_FSIZE, &cramped);
  Database committed(m_path);
  checkpointer.log_grew(committed, Checkpointer::k_checkpoint_pages);
  const auto warned = [&] {
    return std::ranges::any_of(sink->lines(), [](const LogLine& line) {
      return line.text.starts_with("checkpoint failed: ");
    });
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!warned() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  setrlimit(RLIMIT_FSIZE, &before);
  log().remove_sink(sink);
  ASSERT_TRUE(warned());
  EXPECT_EQ(std::filesystem::file_size(m_path), small);

  // The file grows page by page while a checkpoint copies, and an ask that comes while the
  // failed round is ending is dropped with it, as a commit's would be; so the next commits ask
  // again until the whole log is in the file.
  const auto whole = small + std::uintmax_t{200} * 4000;
  const auto later = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::filesystem::file_size(m_path) <= whole && std::chrono::steady_clock::now() < later) {
    checkpointer.log_grew(committed, Checkpointer::k_checkpoint_pages);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(std::filesystem::file_size(m_path), whole);
}

} // namespace
} // namespace zelvane::server::testing
