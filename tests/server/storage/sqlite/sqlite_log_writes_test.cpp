#include "server/storage/sqlite/sqlite_database.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zelvane::server::testing {
namespace {

using sqlite::Database;
using sqlite::Statement;

struct CommitShape {
  const char* name;
  // Rows of 3,000 bytes, so about one page each.
  int rows;
  // Were SQLite allowed to spill, a page cache this small would make the transaction write
  // pages into the log before its commit, and writing the same rows twice would then
  // overwrite frames of the transaction in place and rewrite their headers.
  int cache_pages;
  bool rows_written_twice;
};

// What the server's syncer does with the log is read it through a descriptor of its own; a
// copy of the files taken the same way right after a commit without a sync, while its
// connection stays open, must hold the commit whole, so that nothing committed waits in the
// writing connection's buffer.
class SqliteLogWrites : public ::testing::TestWithParam<CommitShape> {
protected:
  void SetUp() override { m_folder = fresh_folder("sqlite-log-writes"); }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }

  std::filesystem::path m_folder;
};

void PrintTo(const CommitShape& shape, std::ostream* out) { *out << shape.name; }

std::string shape_name(const ::testing::TestParamInfo<CommitShape>& shape) {
  return shape.param.name;
}

std::int64_t count_of(Database& database, const std::string& query) {
  Statement count(database, query);
  count.step();
  return count.integer(0);
}

TEST_P(SqliteLogWrites, ACommitIsInTheLogFileWhenItReturns) {
  const auto& shape = GetParam();
  const auto path = m_folder / "log.db";
  Database database(path, Database::Opening::create_if_missing,
                    Database::LogWrites::held_to_commit);
  database.execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                   " PRAGMA wal_autocheckpoint = 0; PRAGMA cache_size = " +
                   std::to_string(shape.cache_pages) +
                   "; CREATE TABLE rows (id INTEGER PRIMARY KEY, content BLOB);");
  const std::string rows = std::to_string(shape.rows);
  for (int commit = 1; commit <= 3; ++commit) {
    database.execute("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE"
                     " i < " +
                     rows + ") INSERT INTO rows (content) SELECT zeroblob(3000) FROM n;");
    if (shape.rows_written_twice) {
      database.execute("UPDATE rows SET content = randomblob(3000) WHERE id > (SELECT max(id) FROM"
                       " rows) - " +
                       rows + ";");
    }
    database.execute("COMMIT;");

    const auto copy = m_folder / ("copy" + std::to_string(commit));
    std::filesystem::create_directory(copy);
    std::filesystem::copy_file(path, copy / "log.db");
    std::filesystem::copy_file(m_folder / "log.db-wal", copy / "log.db-wal");
    Database copied(copy / "log.db");
    EXPECT_EQ(count_of(copied, "SELECT count(*) FROM rows"), shape.rows * commit)
        << "commit " << commit;
    if (shape.rows_written_twice) {
      EXPECT_EQ(count_of(copied, "SELECT count(*) FROM rows WHERE content = zeroblob(3000)"), 0)
          << "commit " << commit;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Commits, SqliteLogWrites,
                         ::testing::Values(CommitShape{"OnePage", 1, 2000, false},
                                           CommitShape{"AFewPages", 12, 2000, false},
                                           CommitShape{"MorePagesThanOneWrite", 200, 2000, false},
                                           CommitShape{"ATinyPageCache", 200, 10, false},
                                           CommitShape{"RowsWrittenTwiceWithATinyPageCache", 60, 10,
                                                       true}),
                         shape_name);

// A transaction whose pages went into the log before it rolled back must leave nothing behind
// that reaches the file later: another connection commits over the same frames next, and the
// first one's next use of the log must not write the rolled-back pages over that commit.
TEST(SqliteLogRollback, ACommitOverARolledBackTransactionStays) {
  const auto folder = fresh_folder("sqlite-log-rollback");
  const auto path = folder / "log.db";
  {
    Database first(path, Database::Opening::create_if_missing, Database::LogWrites::held_to_commit);
    first.execute("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                  " CREATE TABLE rows (id INTEGER PRIMARY KEY, content BLOB);"
                  " PRAGMA wal_checkpoint(TRUNCATE); PRAGMA cache_size = 10;");
    Database second(path, Database::Opening::create_if_missing,
                    Database::LogWrites::held_to_commit);
    first.execute("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE"
                  " i < 40) INSERT INTO rows (content) SELECT randomblob(3000) FROM n;");
    first.execute("ROLLBACK;");
    second.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                   " INSERT INTO rows (content) SELECT zeroblob(3000) FROM n;");
    first.execute("INSERT INTO rows (content) VALUES (zeroblob(3000));");

    Database reader(path);
    EXPECT_EQ(count_of(reader, "SELECT count(*) FROM rows WHERE content = zeroblob(3000)"), 201);
    Statement check(reader, "PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok");
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

} // namespace
} // namespace zelvane::server::testing
