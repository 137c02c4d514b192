#pragma once

#include "server/storage/storage.hpp"

#include <filesystem>
#include <memory>

namespace zelvane::server::sqlite {

enum class Syncing;

// The embedded store: one SQLite file in WAL mode, so that readers never wait for the writer.
// Sessions (one connection each) are kept for reuse; the store makes more when every kept one
// is lent out. The log is checkpointed on a thread of the store's own.
class SqliteStorage final : public Storage {
public:
  // Creates the file and its tables when they do not exist yet. ":memory:" is a new database
  // in memory, shared by this store's sessions and gone with the store.
  explicit SqliteStorage(std::filesystem::path path);
  ~SqliteStorage() override;

  SessionLease session() override;
  SessionLease unsynced_session() override;
  int write_lanes() const override { return 1; }
  void sync_commits() override;
  void check_health() override;
  std::optional<std::int64_t> log_pages_written() const override;

private:
  struct Pool;
  SessionLease lend(Syncing syncing);
  std::shared_ptr<Pool> m_pool;
};

} // namespace zelvane::server::sqlite
