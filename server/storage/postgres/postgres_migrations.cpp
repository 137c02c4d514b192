#include "server/storage/postgres/postgres_migrations.hpp"

#include "catalogue/opening_record.hpp"

#include <array>
#include <set>
#include <string>

namespace zelvane::server::postgres {

namespace {

// "zelvane" in ASCII: a key no other user of the database is likely to take.
constexpr std::int64_t k_migration_lock = 0x7a656c76616e65;

// The first schema: what the embedded store keeps, in PostgreSQL's types. A name is one account
// whatever its case, through the unique index on lower(name).
constexpr std::string_view k_first_schema = R"sql(
CREATE TABLE accounts (
  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  name text NOT NULL,
  password_hash text NOT NULL,
  guest boolean NOT NULL,
  money bigint NOT NULL,
  level integer NOT NULL,
  experience integer NOT NULL,
  stars1 integer NOT NULL, stars2 integer NOT NULL, stars3 integer NOT NULL,
  stars4 integer NOT NULL, stars5 integer NOT NULL, stars6 integer NOT NULL,
  stars7 integer NOT NULL,
  opened901 integer NOT NULL, opened902 integer NOT NULL, opened903 integer NOT NULL,
  opened904 integer NOT NULL, opened905 integer NOT NULL,
  daily_day text NOT NULL,
  daily_opened integer NOT NULL,
  last_earnings bigint NOT NULL,
  double_available boolean NOT NULL
);
CREATE UNIQUE INDEX accounts_by_name ON accounts (lower(name));
CREATE INDEX accounts_by_money ON accounts (money, level, experience, (-id));
CREATE INDEX accounts_by_level ON accounts (level, experience, money, (-id));
CREATE TABLE tokens (
  hash bytea PRIMARY KEY,
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE
);
CREATE INDEX tokens_by_account ON tokens (account_id);
CREATE TABLE cards (
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  collection text NOT NULL,
  number integer NOT NULL,
  count integer NOT NULL,
  PRIMARY KEY (account_id, collection, number)
);
)sql";

// The failed logins, shared by every server on the database; the index on the window's start
// finds the expired ones. The leaderboard indexes run in the orders' own directions and carry
// the name, so that the top rows are read from the index alone: an expression such as (-id)
// cannot be, as the planner does not take its value from the index.
constexpr std::string_view k_login_failures_and_leaderboard_indexes = R"sql(
CREATE TABLE login_failures (
  name_key text PRIMARY KEY,
  failures integer NOT NULL,
  first_failure bigint NOT NULL
);
CREATE INDEX login_failures_by_start ON login_failures (first_failure);
DROP INDEX accounts_by_money;
DROP INDEX accounts_by_level;
CREATE INDEX accounts_by_money
  ON accounts (money DESC, level DESC, experience DESC, id) INCLUDE (name);
CREATE INDEX accounts_by_level
  ON accounts (level DESC, experience DESC, money DESC, id) INCLUDE (name);
)sql";

// The token stamps (see Account::token_stamp); the accounts made before start with 0.
constexpr std::string_view k_token_stamps = R"sql(
ALTER TABLE accounts ADD COLUMN token_stamp bigint NOT NULL DEFAULT 0;
)sql";

// The floors of the leaderboard indexes (see leaderboard_order.hpp): none yet, and the
// indexes of every account take the names the server gives them.
constexpr std::string_view k_leaderboard_floors = R"sql(
CREATE TABLE leaderboard_floors (
  mode text PRIMARY KEY,
  floor bigint
);
INSERT INTO leaderboard_floors (mode, floor) VALUES ('money', NULL), ('level', NULL);
ALTER INDEX accounts_by_money RENAME TO accounts_by_money_named;
ALTER INDEX accounts_by_level RENAME TO accounts_by_level_named;
)sql";

// Each player's last openings, for the history screen; the newest have the highest ids.
constexpr std::string_view k_openings = R"sql(
CREATE TABLE openings (
  id bigserial PRIMARY KEY,
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  line text NOT NULL
);
CREATE INDEX openings_by_account ON openings (account_id, id);
)sql";

// The openings in a ring of slots per account: opening number n overwrites the slot of opening
// n - 100 (the history's length), so that an opening writes one row in place instead of adding
// one and searching for the oldest to delete. The rows of version 5 take the numbers 1, 2, ...
// in the order of their ids. The free space left in each page lets an overwrite stay on its
// page without touching the key's index.
constexpr std::string_view k_opening_slots = R"sql(
ALTER TABLE accounts ADD COLUMN openings bigint NOT NULL DEFAULT 0;
CREATE TABLE recent_openings (
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  slot integer NOT NULL,
  number bigint NOT NULL,
  line text NOT NULL,
  PRIMARY KEY (account_id, slot)
) WITH (fillfactor = 70);
INSERT INTO recent_openings (account_id, slot, number, line)
  SELECT account_id, number % 100, number, line FROM (
    SELECT account_id, line, row_number() OVER (PARTITION BY account_id ORDER BY id) AS number
    FROM openings) AS numbered;
UPDATE accounts SET openings = kept.count
  FROM (SELECT account_id, count(*) AS count FROM openings GROUP BY account_id) AS kept
  WHERE accounts.id = kept.account_id;
DROP TABLE openings;
)sql";

static_assert(catalogue::k_history_length == 100,
              "the slots of recent_openings are numbered % 100");

constexpr std::array k_migrations{
    Migration{1, k_first_schema}, Migration{2, k_login_failures_and_leaderboard_indexes},
    Migration{3, k_token_stamps}, Migration{4, k_leaderboard_floors},
    Migration{5, k_openings},     Migration{6, k_opening_slots}};

std::set<int> applied_versions(Connection& connection) {
  const Result result = connection.execute("SELECT version FROM schema_migrations");
  std::set<int> versions;
  for (int row = 0; row < result.rows(); ++row) {
    versions.insert(static_cast<int>(result.integer(row, 0)));
  }
  return versions;
}

void apply_missing(Connection& connection) {
  connection.execute("SELECT pg_advisory_xact_lock($1::bigint)", Values().add(k_migration_lock));
  connection.execute("CREATE TABLE IF NOT EXISTS schema_migrations ("
                     " version integer PRIMARY KEY,"
                     " applied_at timestamptz NOT NULL DEFAULT now())");
  const auto applied = applied_versions(connection);
  if (!applied.empty() && *applied.rbegin() > k_migrations.back().version) {
    throw PostgresError("the database is at schema version " + std::to_string(*applied.rbegin()) +
                        ", newer than this server knows (" +
                        std::to_string(k_migrations.back().version) + ")");
  }
  for (const Migration& migration : k_migrations) {
    if (applied.contains(migration.version)) {
      continue;
    }
    connection.execute(migration.sql);
    connection.execute("INSERT INTO schema_migrations (version) VALUES ($1)",
                       Values().add(std::int64_t{migration.version}));
  }
}

} // namespace

std::span<const Migration> migrations() { return k_migrations; }

void migrate(Connection& connection) {
  // One transaction: the lock goes with it, and a step that fails leaves no part of itself.
  connection.execute("BEGIN");
  try {
    apply_missing(connection);
    connection.execute("COMMIT");
  } catch (...) {
    try {
      connection.execute("ROLLBACK");
    } catch (const PostgresError&) {
      // The connection is gone; the server rolled the transaction back itself.
    }
    throw;
  }
}

} // namespace zelvane::server::postgres
