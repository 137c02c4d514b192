#include "server/open_storage.hpp"

#include "server/storage/postgres/postgres_storage.hpp"
#include "server/storage/sqlite/sqlite_storage.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace zelvane::server {

namespace {

constexpr std::string_view k_sqlite_scheme = "sqlite:";

// The file holds the password hashes: it is made readable by its owner alone before SQLite
// opens it, and SQLite gives its log and shared-memory files the database file's mode.
void create_owner_only(const std::string& path) {
  if (path == ":memory:" || path.starts_with("file:")) {
    return;
  }
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file >= 0) {
    ::close(file);
  }
}

} // namespace

std::unique_ptr<Storage> open_storage(std::string_view address) {
  if (address.starts_with(k_sqlite_scheme) && address.size() > k_sqlite_scheme.size()) {
    const std::string path(address.substr(k_sqlite_scheme.size()));
    create_owner_only(path);
    return std::make_unique<sqlite::SqliteStorage>(path);
  }
  if (address.starts_with("postgresql://") || address.starts_with("postgres://")) {
    return std::make_unique<postgres::PostgresStorage>(std::string(address));
  }
  throw StorageAddressError("--db takes sqlite:PATH or postgresql://...");
}

} // namespace zelvane::server
