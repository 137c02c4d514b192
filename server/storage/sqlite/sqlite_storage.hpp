#pragma once

#include "server/storage/storage.hpp"

#include <filesystem>
#include <memory>

namespace zelvane::server::sqlite {

// The embedded store: one SQLite file in WAL mode, so that readers never wait for the writer.
// Sessions (one connection each) are kept for reuse; the store makes more when every kept one
// is lent out.
class SqliteStorage final : public Storage {
public:
  // Creates the file and its tables when they do not exist yet. ":memory:" is a new database
  // in memory, shared by this store's sessions and gone with the store.
  explicit SqliteStorage(std::filesystem::path path);
  ~SqliteStorage() override;

  SessionLease session() override;
  int write_lanes() const override { return 1; }

private:
  struct Pool;
  std::shared_ptr<Pool> m_pool;
};

} // namespace zelvane::server::sqlite
