#include "server/storage/sqlite/sqlite_storage.hpp"

#include "server/storage/sqlite/sqlite_schema.hpp"
#include "server/storage/sqlite/sqlite_session.hpp"

#include <mutex>
#include <vector>

namespace zelvane::server::sqlite {

// Shared with every lent session: a session handed back after the store is gone still finds
// its writer lock and its way home.
struct SqliteStorage::Pool {
  std::filesystem::path path;
  std::mutex writer;
  std::mutex idle_mutex;
  std::vector<std::unique_ptr<StorageSession>> idle;
};

SqliteStorage::SqliteStorage(std::filesystem::path path) : m_pool(std::make_shared<Pool>()) {
  m_pool->path = std::move(path);
  Database database(m_pool->path);
  prepare_database(database);
}

SqliteStorage::~SqliteStorage() = default;

SessionLease SqliteStorage::session() {
  std::unique_ptr<StorageSession> session;
  {
    const std::scoped_lock lock(m_pool->idle_mutex);
    if (!m_pool->idle.empty()) {
      session = std::move(m_pool->idle.back());
      m_pool->idle.pop_back();
    }
  }
  if (!session) {
    session = std::make_unique<SqliteSession>(m_pool->path, m_pool->writer);
  }
  return {session.release(), [pool = m_pool](StorageSession* lent) {
            std::unique_ptr<StorageSession> returned(lent);
            const std::scoped_lock lock(pool->idle_mutex);
            pool->idle.push_back(std::move(returned));
          }};
}

} // namespace zelvane::server::sqlite
