#pragma once

#include "server/storage/leaderboard_order.hpp"
#include "server/storage/sqlite/sqlite_database.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace zelvane::server::sqlite {

// Puts the database in WAL mode and creates the tables a fresh file lacks.
void prepare_database(Database& database);

// The order's index over the accounts from `floor` on. It holds the name as its last column,
// so that the rows come from the index alone.
std::string create_leaderboard_index(const LeaderboardOrder& order,
                                     std::optional<std::int64_t> floor);

// Per-connection settings every connection needs.
void configure_connection(Database& database);

} // namespace zelvane::server::sqlite
