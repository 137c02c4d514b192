#include "server/open_storage.hpp"

#include "server/storage/postgres/postgres_storage.hpp"
#include "server/storage/sqlite/sqlite_storage.hpp"

#include <string>

namespace zelvane::server {

namespace {

constexpr std::string_view k_sqlite_scheme = "sqlite:";

} // namespace

std::unique_ptr<Storage> open_storage(std::string_view address) {
  if (address.starts_with(k_sqlite_scheme) && address.size() > k_sqlite_scheme.size()) {
    return std::make_unique<sqlite::SqliteStorage>(
        std::string(address.substr(k_sqlite_scheme.size())));
  }
  if (address.starts_with("postgresql://") || address.starts_with("postgres://")) {
    return std::make_unique<postgres::PostgresStorage>(std::string(address));
  }
  throw StorageAddressError("--db takes sqlite:PATH or postgresql://...");
}

} // namespace zelvane::server
