#pragma once

#include "server/storage/sqlite/sqlite_database.hpp"

namespace zelvane::server::sqlite {

// Puts the database in WAL mode and creates the tables a fresh file lacks.
void prepare_database(Database& database);

// Per-connection settings every connection needs.
void configure_connection(Database& database);

} // namespace zelvane::server::sqlite
