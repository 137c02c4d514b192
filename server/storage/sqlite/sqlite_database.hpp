#pragma once

#include "server/storage/storage.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zelvane::server::sqlite {

class SqliteError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One open database file. A connection is used by one thread at a time.
//
// A write the disk refused (SQLite's "full", or an I/O error of a write or a sync) is thrown as
// StorageUnavailable; every other failure as SqliteError.
class Database {
public:
  // Only the store's first connection may make the file: a file removed later is not made
  // again, empty, by the next connection, which fails instead (StorageUnavailable).
  enum class Opening { create_if_missing, existing };
  // How the log's frames are written: each as SQLite writes it, or held until the commit's last
  // frame and written together (see sqlite_log_writes.hpp). A connection that holds them keeps
  // a transaction's changed pages in memory until its commit, however many: for the write
  // queue's connection, whose batches are bounded, not for a schema upgrade or an index build.
  enum class LogWrites { each_frame, held_to_commit };
  explicit Database(const std::filesystem::path& path, Opening opening = Opening::create_if_missing,
                    LogWrites log_writes = LogWrites::each_frame);
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  Database(Database&&) = delete;
  Database& operator=(Database&&) = delete;
  ~Database();

  // Runs statements that take no values (schema, pragmas, transaction control).
  void execute(std::string_view sql);
  // The row id of the last row inserted on this connection.
  std::int64_t last_insert_id() const;
  sqlite3* handle() const { return m_db; }

  // Called after each commit of this connection with the length of the write-ahead log in
  // pages. It takes the place of SQLite's automatic checkpoint, which is then off.
  using LogWatcher = std::function<void(Database& committed, int pages)>;
  void watch_log(LogWatcher watcher);
  // Copies what it can of the write-ahead log into the database file without waiting for
  // readers or the writer (passive); or all of it, waiting for the writer lock, so that the
  // next commit starts the log again from its beginning (restart).
  enum class Checkpoint { passive, restart };
  // Returns the log's length in pages after the checkpoint (-1 when it could not run).
  int checkpoint(Checkpoint mode = Checkpoint::passive);
  // Makes what has been written to the database file durable, through the connection's own
  // file: a checkpoint that copied the whole log syncs the file itself, one that did not (a
  // passive one under a stream of commits) leaves its pages to the next sync.
  void sync_database_file();
  // A statement that meets a lock retries every 50 microseconds, for up to 100 ms, instead of
  // SQLite's waits of whole milliseconds: for a connection whose waits hold others back.
  void wait_in_short_steps();

private:
  sqlite3* m_db = nullptr;
  LogWatcher m_log_watcher;
};

// A statement prepared once per connection; each use binds its values, steps, and resets.
class Statement {
public:
  Statement(Database& database, std::string_view sql);
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&&) = delete;
  Statement& operator=(Statement&&) = delete;
  ~Statement();

  // Values are numbered from 1, as in the SQL text.
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view value);
  Statement& bind(int index, std::span<const unsigned char> value);

  // The next row: true while there is one.
  bool step();
  // Steps to the end, for statements that return no rows.
  void run();
  // The number of rows the last run changed.
  int changes() const;

  std::int64_t integer(int column) const;
  bool is_null(int column) const;
  std::string text(int column) const;

  // Forgets the values and the position, ready for the next use.
  void reset() noexcept;

private:
  Database& m_database;
  sqlite3_stmt* m_statement = nullptr;
};

// Resets a statement when a use ends, also when it ends by an exception.
class StatementUse {
public:
  explicit StatementUse(Statement& statement) : m_statement(statement) {}
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  StatementUse(StatementUse&&) = delete;
  StatementUse& operator=(StatementUse&&) = delete;
  ~StatementUse() { m_statement.reset(); }

  Statement* operator->() const { return &m_statement; }
  Statement& operator*() const { return m_statement; }

private:
  Statement& m_statement;
};

} // namespace zelvane::server::sqlite
