#include "server/open_storage.hpp"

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
    throw StorageAddressError("PostgreSQL is not in this build; use --db sqlite:PATH");
  }
  throw StorageAddressError("--db takes sqlite:PATH");
}

} // namespace zelvane::server
