#include "server/storage/sqlite/sqlite_database.hpp"

#include "server/storage/sqlite/sqlite_log_writes.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>

namespace zelvane::server::sqlite {

namespace {

// Another process (a second server, a backup) may hold the write lock for a moment.
constexpr std::chrono::milliseconds k_busy_timeout{5000};

// SQLite reports a full disk as "full"; a write the system refused for another reason (a
// quota, a file size limit, a failing disk) as an I/O error of the write or the sync. Either
// way the write did not land and may later.
bool write_refused(int extended_code) {
  return extended_code == SQLITE_FULL || extended_code == SQLITE_IOERR_WRITE ||
         extended_code == SQLITE_IOERR_FSYNC || extended_code == SQLITE_IOERR_TRUNCATE;
}

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
  const std::string message =
      std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "no memory");
  if (db != nullptr && write_refused(sqlite3_extended_errcode(db))) {
    throw StorageUnavailable(StorageUnavailable::Reason::full, message);
  }
  throw SqliteError(message);
}

} // namespace

Database::Database(const std::filesystem::path& path, Opening opening, LogWrites log_writes) {
  // URI names ("file:...") open the in-memory database a store's sessions share; their "vfs"
  // takes the place of the one given here.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI |
                    (opening == Opening::create_if_missing ? SQLITE_OPEN_CREATE : 0);
  const bool held = log_writes == LogWrites::held_to_commit;
  if (sqlite3_open_v2(path.c_str(), &m_db, flags, held ? log_writes_vfs() : nullptr) != SQLITE_OK) {
    const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : "no memory";
    const bool missing = m_db != nullptr && (sqlite3_errcode(m_db) & 0xff) == SQLITE_CANTOPEN &&
                         opening == Opening::existing;
    sqlite3_close(m_db);
    m_db = nullptr;
    if (missing) {
      throw StorageUnavailable(StorageUnavailable::Reason::lost,
                               "the database file is gone: " + message);
    }
    throw SqliteError("cannot open the database: " + message);
  }
  sqlite3_busy_timeout(m_db, static_cast<int>(k_busy_timeout.count()));
  sqlite3_extended_result_codes(m_db, 1);
  if (held) {
    // A transaction keeps its changed pages in memory until its commit instead of writing them
    // into the log early: holding the log's writes back is safe only for frames of a commit.
    execute("PRAGMA cache_spill = OFF;");
  }
}

Database::~Database() { sqlite3_close_v2(m_db); }

void Database::execute(std::string_view sql) {
  const std::string text(sql);
  char* error = nullptr;
  if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    sqlite3_free(error);
    fail(m_db, "statement failed");
  }
}

std::int64_t Database::last_insert_id() const { return sqlite3_last_insert_rowid(m_db); }

void Database::watch_log(LogWatcher watcher) {
  m_log_watcher = std::move(watcher);
  sqlite3_wal_hook(
      m_db,
      [](void* self, sqlite3* /*db*/, const char* /*schema*/, int pages) {
        auto& database = *static_cast<Database*>(self);
        database.m_log_watcher(database, pages);
        return SQLITE_OK;
      },
      this);
}

int Database::checkpoint(Checkpoint mode) {
  int log_pages = -1;
  const int result = sqlite3_wal_checkpoint_v2(
      m_db, nullptr,
      mode == Checkpoint::restart ? SQLITE_CHECKPOINT_RESTART : SQLITE_CHECKPOINT_PASSIVE,
      &log_pages, nullptr);
  // Busy: another checkpoint is running, or the log is in use past the busy timeout; the next
  // checkpoint goes on from there.
  if (result != SQLITE_OK && result != SQLITE_BUSY) {
    fail(m_db, "cannot checkpoint the log");
  }
  return log_pages;
}

void Database::sync_database_file() {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, static_cast<void*>(&file)) !=
          SQLITE_OK ||
      file == nullptr || file->pMethods == nullptr) {
    throw SqliteError("cannot reach the database file to sync it");
  }
  // The file's methods answer with extended codes.
  const int result = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
  if (write_refused(result)) {
    throw StorageUnavailable(StorageUnavailable::Reason::full, "cannot sync the database file");
  }
  if (result != SQLITE_OK) {
    throw SqliteError("cannot sync the database file");
  }
}

void Database::wait_in_short_steps() {
  constexpr int k_steps = 2000;
  constexpr useconds_t k_step_microseconds = 50;
  sqlite3_busy_handler(
      m_db,
      [](void* /*unused*/, int tries) {
        if (tries >= k_steps) {
          return 0;
        }
        ::usleep(k_step_microseconds);
        return 1;
      },
      nullptr);
}

Statement::Statement(Database& database, std::string_view sql) : m_database(database) {
  if (sqlite3_prepare_v3(database.handle(), sql.data(), static_cast<int>(sql.size()),
                         SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr) != SQLITE_OK) {
    fail(database.handle(), "cannot prepare a statement");
  }
}

Statement::~Statement() { sqlite3_finalize(m_statement); }

Statement& Statement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK) {
    fail(m_database.handle(), "cannot bind a value");
  }
  return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
  if (sqlite3_bind_text64(m_statement, index, value.data(), value.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8) != SQLITE_OK) {
    fail(m_database.handle(), "cannot bind a value");
  }
  return *this;
}

Statement& Statement::bind(int index, std::span<const unsigned char> value) {
  if (sqlite3_bind_blob64(m_statement, index, value.data(), value.size(), SQLITE_TRANSIENT) !=
      SQLITE_OK) {
    fail(m_database.handle(), "cannot bind a value");
  }
  return *this;
}

bool Statement::step() {
  const int result = sqlite3_step(m_statement);
  if (result == SQLITE_ROW) {
    return true;
  }
  if (result == SQLITE_DONE) {
    return false;
  }
  fail(m_database.handle(), "statement failed");
}

void Statement::run() {
  while (step()) {
  }
}

int Statement::changes() const { return sqlite3_changes(m_database.handle()); }

std::int64_t Statement::integer(int column) const {
  return sqlite3_column_int64(m_statement, column);
}

bool Statement::is_null(int column) const {
  return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::string Statement::text(int column) const {
  const auto* bytes = sqlite3_column_text(m_statement, column);
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column));
  return bytes != nullptr
             ? std::string(static_cast<const char*>(static_cast<const void*>(bytes)), size)
             : std::string();
}

void Statement::reset() noexcept {
  sqlite3_reset(m_statement);
  sqlite3_clear_bindings(m_statement);
}

} // namespace zelvane::server::sqlite
