#include "server/storage/sqlite/sqlite_checkpointer.hpp"
#include "server/storage/sqlite/sqlite_database.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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

} // namespace
} // namespace zelvane::server::testing
