#pragma once

#include "server/storage/storage.hpp"

#include <chrono>
#include <memory>
#include <string>

namespace zelvane::server::postgres {

struct PoolLimits {
  // Connections this process opens at most; a request that finds them all lent waits.
  int connections = 32;
  // How long it waits before its request fails.
  std::chrono::milliseconds wait{10'000};
};

// The store for many players and several server processes: one PostgreSQL database shared by
// every process, through a pool of connections in each. Opening it brings the schema to the
// latest version.
class PostgresStorage final : public Storage {
public:
  // `address` is a postgresql:// URI (or libpq keywords); it may hold a password and is never
  // logged. Throws PostgresError when the database cannot be reached or migrated.
  explicit PostgresStorage(const std::string& address, PoolLimits limits = {});
  ~PostgresStorage() override;

  SessionLease session() override;
  // A quarter of the pool; the rest serves the reads and the sign-ups meanwhile. A lane writes
  // its whole batch in two round trips, so that few lanes with large batches answer as many
  // openings as many lanes with small ones, for a fraction of the database's CPU: more
  // transactions at once spend it on waiting for each other's locks.
  int write_lanes() const override;

private:
  struct Pool;
  std::shared_ptr<Pool> m_pool;
};

} // namespace zelvane::server::postgres
