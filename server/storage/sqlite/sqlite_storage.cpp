#include "server/storage/sqlite/sqlite_storage.hpp"

#include "server/storage/sqlite/sqlite_checkpointer.hpp"
#include "server/storage/sqlite/sqlite_log_file.hpp"
#include "server/storage/sqlite/sqlite_schema.hpp"
#include "server/storage/sqlite/sqlite_session.hpp"

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace zelvane::server::sqlite {

// Shared with every lent session: a session handed back after the store is gone still finds
// its writer lock and its way home.
struct SqliteStorage::Pool {
  std::filesystem::path path;
  std::mutex writer;
  // A file's log; an in-memory database has none. Declared before the sessions, whose commits
  // report to the checkpointer, so that it outlives them.
  std::unique_ptr<Checkpointer> checkpointer;
  std::unique_ptr<LogFile> log_file;
  Database::LogWatcher log_watcher;
  std::mutex idle_mutex;
  // Sessions kept for reuse, by their Syncing.
  std::array<std::vector<std::unique_ptr<StorageSession>>, 2> idle;
  // An in-memory database lasts while a connection to it is open.
  std::unique_ptr<Database> memory_keeper;
};

namespace {

constexpr std::string_view k_memory = ":memory:";

// SQLite gives every connection to ":memory:" a database of its own, and a store has one
// connection per session; so a store's ":memory:" is one in-memory database that its sessions
// share (the memdb VFS shares a name that starts with "/" within the process).
std::filesystem::path memory_database_name() {
  static std::atomic<std::uint64_t> stores{0};
  return "file:/zelvane-memory-" + std::to_string(stores.fetch_add(1)) + "?vfs=memdb";
}

} // namespace

SqliteStorage::SqliteStorage(std::filesystem::path path) : m_pool(std::make_shared<Pool>()) {
  const bool in_memory = path == k_memory;
  m_pool->path = in_memory ? memory_database_name() : std::move(path);
  auto database = std::make_unique<Database>(m_pool->path);
  prepare_database(*database);
  if (in_memory) {
    m_pool->memory_keeper = std::move(database);
    return;
  }
  m_pool->checkpointer = std::make_unique<Checkpointer>(m_pool->path, m_pool->writer);
  m_pool->log_file = std::make_unique<LogFile>(m_pool->path);
  m_pool->log_watcher = [checkpointer = m_pool->checkpointer.get()](Database& committed,
                                                                    int pages) {
    checkpointer->log_grew(committed, pages);
  };
}

SqliteStorage::~SqliteStorage() = default;

std::optional<std::int64_t> SqliteStorage::log_pages_written() const {
  if (!m_pool->checkpointer) {
    return std::nullopt;
  }
  return m_pool->checkpointer->pages_written();
}

void SqliteStorage::sync_commits() {
  if (m_pool->log_file) {
    m_pool->log_file->sync();
  }
}

void SqliteStorage::check_health() {
  if (m_pool->log_file) {
    m_pool->log_file->check_files();
  }
  session()->check_readable();
}

SessionLease SqliteStorage::session() { return lend(Syncing::each_commit); }

SessionLease SqliteStorage::unsynced_session() { return lend(Syncing::deferred); }

SessionLease SqliteStorage::lend(Syncing syncing) {
  auto& idle = m_pool->idle.at(static_cast<std::size_t>(syncing));
  std::unique_ptr<StorageSession> session;
  {
    const std::scoped_lock lock(m_pool->idle_mutex);
    if (!idle.empty()) {
      session = std::move(idle.back());
      idle.pop_back();
    }
  }
  if (!session) {
    // A new connection to a file that was replaced would serve the other file.
    if (m_pool->log_file) {
      m_pool->log_file->check_files();
    }
    session = std::make_unique<SqliteSession>(m_pool->path, m_pool->writer, m_pool->log_watcher,
                                              syncing, m_pool->log_file.get());
  }
  return {session.release(), [pool = m_pool, &idle](StorageSession* lent) {
            std::unique_ptr<StorageSession> returned(lent);
            const std::scoped_lock lock(pool->idle_mutex);
            idle.push_back(std::move(returned));
          }};
}

} // namespace zelvane::server::sqlite
