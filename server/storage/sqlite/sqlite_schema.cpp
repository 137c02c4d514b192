#include "server/storage/sqlite/sqlite_schema.hpp"

#include "catalogue/opening_record.hpp"

#include <string>

namespace zelvane::server::sqlite {

namespace {

// The orders of the leaderboard have an index each, so that the top rows and a player's rank
// are read from the index instead of sorting every account. The indexes hold the name too:
// the leaderboard reads the first thousand rows of an order to find the player's rank, and
// with the name in the index it never visits the table for them. Version 1 had the same
// orders without the name; their indexes are replaced. Version 3 added the failed logins, which
// every server on the file shares; their index on the window's start finds the expired ones.
// Version 4 added the accounts' token stamps, version 5 the floors of the leaderboard indexes
// (see leaderboard_order.hpp), version 6 the openings of the history. Version 7 keeps those in
// a ring of slots per account, each opening overwriting the one `keep` before it, instead of a
// growing table whose oldest row was searched for and deleted at every opening.
constexpr std::string_view k_schema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  guest INTEGER NOT NULL,
  money INTEGER NOT NULL,
  level INTEGER NOT NULL,
  experience INTEGER NOT NULL,
  stars1 INTEGER NOT NULL, stars2 INTEGER NOT NULL, stars3 INTEGER NOT NULL,
  stars4 INTEGER NOT NULL, stars5 INTEGER NOT NULL, stars6 INTEGER NOT NULL,
  stars7 INTEGER NOT NULL,
  opened901 INTEGER NOT NULL, opened902 INTEGER NOT NULL, opened903 INTEGER NOT NULL,
  opened904 INTEGER NOT NULL, opened905 INTEGER NOT NULL,
  daily_day TEXT NOT NULL,
  daily_opened INTEGER NOT NULL,
  last_earnings INTEGER NOT NULL,
  double_available INTEGER NOT NULL,
  token_stamp INTEGER NOT NULL DEFAULT 0,
  openings INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS tokens (
  hash BLOB PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS tokens_by_account ON tokens (account_id);
CREATE TABLE IF NOT EXISTS cards (
  account_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  collection TEXT NOT NULL,
  number INTEGER NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (account_id, collection, number)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS login_failures (
  name_key TEXT PRIMARY KEY,
  failures INTEGER NOT NULL,
  first_failure INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS login_failures_by_start ON login_failures (first_failure);
CREATE TABLE IF NOT EXISTS leaderboard_floors (
  mode TEXT PRIMARY KEY,
  floor INTEGER
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS recent_openings (
  account_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  slot INTEGER NOT NULL,
  number INTEGER NOT NULL,
  line TEXT NOT NULL,
  PRIMARY KEY (account_id, slot)
) WITHOUT ROWID;
PRAGMA user_version = 7;
)sql";

// Before version 5 the leaderboard indexes held every account; a file that has floors has its
// indexes where the floors say, and they are not made again here.
constexpr std::string_view k_indexes_before_floors = R"sql(
DROP INDEX IF EXISTS accounts_by_money;
DROP INDEX IF EXISTS accounts_by_level;
INSERT OR IGNORE INTO leaderboard_floors (mode, floor) VALUES ('money', NULL), ('level', NULL);
)sql";

// Version 6 kept every account's newest openings as rows in the order of their ids; they take
// the numbers 1, 2, ... in that order, and their slots as an opening of that number would.
std::string openings_into_slots(int keep) {
  const auto kept = std::to_string(keep);
  return "INSERT INTO recent_openings (account_id, slot, number, line)"
         " SELECT account_id, number % " +
         kept +
         ", number, line FROM ("
         " SELECT account_id, line, row_number() OVER (PARTITION BY account_id ORDER BY id)"
         " AS number FROM openings);"
         "UPDATE accounts SET openings = (SELECT count(*) FROM openings"
         " WHERE openings.account_id = accounts.id)"
         " WHERE id IN (SELECT account_id FROM openings);"
         "DROP TABLE openings;";
}

constexpr int k_first_with_token_stamp = 4;
constexpr int k_first_with_floors = 5;
constexpr int k_first_with_openings = 6;
constexpr int k_first_with_opening_slots = 7;

int schema_version(Database& database) {
  Statement version(database, "PRAGMA user_version");
  version.step();
  return static_cast<int>(version.integer(0));
}

} // namespace

std::string create_leaderboard_index(const LeaderboardOrder& order,
                                     std::optional<std::int64_t> floor) {
  return "CREATE INDEX IF NOT EXISTS \"" + order.index_name(floor) + "\" ON accounts (" +
         std::string(order.order_by) + ", name)" + order.condition(floor);
}

void configure_connection(Database& database) {
  // FULL syncs the log at every commit, so that money credited before a power cut stays.
  database.execute("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL;");
}

void prepare_database(Database& database) {
  database.execute("PRAGMA journal_mode = WAL;");
  configure_connection(database);
  database.execute("BEGIN IMMEDIATE;");
  try {
    // A file made before has its tables already, which the schema's CREATE leaves as they are.
    const int version = schema_version(database);
    database.execute(k_schema);
    if (version > 0 && version < k_first_with_token_stamp) {
      database.execute("ALTER TABLE accounts ADD COLUMN token_stamp INTEGER NOT NULL DEFAULT 0;");
    }
    if (version > 0 && version < k_first_with_opening_slots) {
      database.execute("ALTER TABLE accounts ADD COLUMN openings INTEGER NOT NULL DEFAULT 0;");
    }
    if (version == k_first_with_openings) {
      database.execute(openings_into_slots(static_cast<int>(catalogue::k_history_length)));
    }
    if (version < k_first_with_floors) {
      database.execute(k_indexes_before_floors);
      for (const auto mode : {LeaderboardMode::money, LeaderboardMode::level}) {
        database.execute(create_leaderboard_index(leaderboard_order(mode), std::nullopt));
      }
    }
    database.execute("COMMIT;");
  } catch (...) {
    database.execute("ROLLBACK;");
    throw;
  }
}

} // namespace zelvane::server::sqlite
