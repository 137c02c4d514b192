#include "server/storage/postgres/postgres_storage.hpp"

#include "server/storage/postgres/postgres_migrations.hpp"
#include "server/storage/postgres/postgres_session.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace zelvane::server::postgres {

// Shared with every lent session: a session handed back after the store is gone still finds
// its way home.
struct PostgresStorage::Pool {
  std::string address;
  PoolLimits limits;
  std::mutex mutex;
  std::condition_variable returned;
  std::vector<std::unique_ptr<PostgresSession>> idle;
  int open = 0;

  void give_back(PostgresSession* lent) {
    std::unique_ptr<PostgresSession> session(lent);
    const std::scoped_lock lock(mutex);
    // A session whose connection broke, or that still holds a transaction, is not lent again:
    // the next request gets a fresh connection instead.
    if (session->reusable()) {
      idle.push_back(std::move(session));
    } else {
      --open;
    }
    returned.notify_one();
  }
};

PostgresStorage::PostgresStorage(const std::string& address, PoolLimits limits)
    : m_pool(std::make_shared<Pool>()) {
  m_pool->address = address;
  m_pool->limits = limits;
  {
    Connection connection(address);
    migrate(connection);
  }
  m_pool->idle.push_back(std::make_unique<PostgresSession>(address));
  m_pool->open = 1;
}

PostgresStorage::~PostgresStorage() = default;

int PostgresStorage::write_lanes() const { return std::max(m_pool->limits.connections / 4, 1); }

SessionLease PostgresStorage::session() {
  std::unique_ptr<PostgresSession> session;
  {
    std::unique_lock lock(m_pool->mutex);
    const bool available = m_pool->returned.wait_for(lock, m_pool->limits.wait, [&] {
      return !m_pool->idle.empty() || m_pool->open < m_pool->limits.connections;
    });
    if (!available) {
      throw PostgresError("every database connection is busy");
    }
    if (!m_pool->idle.empty()) {
      session = std::move(m_pool->idle.back());
      m_pool->idle.pop_back();
    } else {
      ++m_pool->open;
    }
  }
  if (!session) {
    try {
      session = std::make_unique<PostgresSession>(m_pool->address);
    } catch (...) {
      const std::scoped_lock lock(m_pool->mutex);
      --m_pool->open;
      m_pool->returned.notify_one();
      throw;
    }
  }
  PostgresSession* lent = session.release();
  return {lent, [pool = m_pool, lent](StorageSession*) { pool->give_back(lent); }};
}

} // namespace zelvane::server::postgres
