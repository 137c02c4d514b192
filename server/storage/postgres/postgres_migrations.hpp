#pragma once

#include "server/storage/postgres/postgres_connection.hpp"

#include <span>
#include <string_view>

namespace zelvane::server::postgres {

// One step of the schema. A step, once released, never changes: a later change is a new step.
struct Migration {
  int version = 0;
  std::string_view sql;
};

// Every step, oldest first.
std::span<const Migration> migrations();

// Brings the database to the latest version, each step applied once and recorded in
// schema_migrations. Several processes may start at once: the first takes an advisory lock and
// the others wait for it, then find nothing left to do. Throws PostgresError when the database
// is at a version this build does not know (a newer server migrated it).
void migrate(Connection& connection);

} // namespace zelvane::server::postgres
