/*
 * Checks that database files written under older schemas still work once the current storage opens
 * them. Each test builds an old file from literal SQL through a plain database connection, opens
 * the same path as a SqliteStorage, and then reads the old rows through an ordinary session. The
 * SQL spells out the old tables itself instead of using the storage's own schema, so it stays as
 * it is when that schema changes.
 */
#include "migrated_openings.hpp"
#include "server/storage/sqlite/sqlite_database.hpp"
#include "server/storage/sqlite/sqlite_storage.hpp"
#include "test_server.hpp"

#include <gtest/gtest.h>

namespace zelvane::server::testing {
namespace {

// The accounts table and its indexes as a file of schema version 3 holds them: the game's own
// backend keeps its file from one version of the game to the next.
constexpr std::string_view k_version_3 = R"sql(
PRAGMA journal_mode = WAL;
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL, guest INTEGER NOT NULL, money INTEGER NOT NULL,
  level INTEGER NOT NULL, experience INTEGER NOT NULL,
  stars1 INTEGER NOT NULL, stars2 INTEGER NOT NULL, stars3 INTEGER NOT NULL,
  stars4 INTEGER NOT NULL, stars5 INTEGER NOT NULL, stars6 INTEGER NOT NULL,
  stars7 INTEGER NOT NULL, opened901 INTEGER NOT NULL, opened902 INTEGER NOT NULL,
  opened903 INTEGER NOT NULL, opened904 INTEGER NOT NULL, opened905 INTEGER NOT NULL,
  daily_day TEXT NOT NULL, daily_opened INTEGER NOT NULL, last_earnings INTEGER NOT NULL,
  double_available INTEGER NOT NULL);
CREATE INDEX accounts_by_money_named
  ON accounts (money DESC, level DESC, experience DESC, id, name);
CREATE INDEX accounts_by_level_named
  ON accounts (level DESC, experience DESC, money DESC, id, name);
CREATE TABLE tokens (
  hash BLOB PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE) WITHOUT ROWID;
INSERT INTO accounts VALUES (7, 'old', 'hash', 0, 4200, 12, 3, 1, 0, 0, 0, 0, 0, 0,
                             0, 0, 0, 0, 0, '2024-01-01', 1, 0, 0);
INSERT INTO tokens VALUES (x'0101010101010101010101010101010101010101010101010101010101010101', 7);
PRAGMA user_version = 3;
)sql";

// The old file holds one account, 7, with 4200 money and one token. The test follows that row
// through the lookups a server depends on: by token, by leaderboard and by id.
TEST(SqliteUpgrade, AnOlderFileKeepsItsAccountsAndServesTheirTokens) {
  const auto folder = fresh_folder("sqlite-upgrade");
  const auto path = folder / "old.db";
  // The temporary connection closes at the end of this statement, so the storage below opens a
  // finished file that nothing else holds.
  sqlite::Database(path).execute(k_version_3);
  {
    sqlite::SqliteStorage storage(path);
    const auto session = storage.session();
    TokenHash token{};
    // Every byte is 1, which matches the x'0101...' hash that the old file stores for account 7.
    token.fill(1);
    const auto account = session->account_by_token(token);
    // Stops the test here if the token was lost, since the lines below dereference the account.
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->id, 7);
    EXPECT_EQ(account->money, 4200);
    // The file's only account must lead the board; at(0) throws if the board came back empty,
    // which fails the test instead of reading past the end.
    EXPECT_EQ(session->leaderboard(LeaderboardMode::money, 10).at(0).name, "old");
    session->revoke_tokens(7);
    // The version 3 table has no token_stamp column, so this also shows that the upgraded row has
    // a stamp that can be read and changed. `account` was read before the revocation and still
    // holds the earlier stamp.
    EXPECT_NE(session->account_by_id(7)->token_stamp, account->token_stamp);
  }
  // The block above has ended, so the session and then the storage are gone before their files are
  // deleted. With an error code the removal does not throw, and a leftover folder does not fail
  // the test.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// A file of schema version 6: two accounts' openings as rows in the order of their ids, one
// account's interleaved with the other's.
constexpr std::string_view k_version_6 = R"sql(
PRAGMA journal_mode = WAL;
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL, guest INTEGER NOT NULL, money INTEGER NOT NULL,
  level INTEGER NOT NULL, experience INTEGER NOT NULL,
  stars1 INTEGER NOT NULL, stars2 INTEGER NOT NULL, stars3 INTEGER NOT NULL,
  stars4 INTEGER NOT NULL, stars5 INTEGER NOT NULL, stars6 INTEGER NOT NULL,
  stars7 INTEGER NOT NULL, opened901 INTEGER NOT NULL, opened902 INTEGER NOT NULL,
  opened903 INTEGER NOT NULL, opened904 INTEGER NOT NULL, opened905 INTEGER NOT NULL,
  daily_day TEXT NOT NULL, daily_opened INTEGER NOT NULL, last_earnings INTEGER NOT NULL,
  double_available INTEGER NOT NULL, token_stamp INTEGER NOT NULL DEFAULT 0);
CREATE TABLE leaderboard_floors (mode TEXT PRIMARY KEY, floor INTEGER) WITHOUT ROWID;
INSERT INTO leaderboard_floors VALUES ('money', NULL), ('level', NULL);
CREATE TABLE openings (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  line TEXT NOT NULL);
CREATE INDEX openings_by_account ON openings (account_id, id);
INSERT INTO accounts VALUES (7, 'old', 'hash', 0, 4200, 12, 3, 1, 0, 0, 0, 0, 0, 0,
                             0, 0, 0, 0, 0, '2024-01-01', 1, 0, 0, 5);
INSERT INTO accounts VALUES (8, 'other', 'hash', 0, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                             0, 0, 0, 0, 0, '2024-01-01', 0, 0, 0, 6);
INSERT INTO openings VALUES (40, 7, '001 0 0 1 -'), (41, 8, '002 0 0 9 -'),
                            (52, 7, '001 0 0 2 -'), (60, 7, '003 0 0 3 -');
PRAGMA user_version = 6;
)sql";

// Account 7 owns rows 40, 52 and 60, and account 8 owns row 41 between them. The gaps and the
// interleaving matter: an upgrade that took neighbouring rows to belong to one account, or ids to
// be consecutive, would mix up the two histories.
TEST(SqliteUpgrade, TheOpeningsOfAnOlderFileStayInOrderAndTheNewestReplaceTheOldest) {
  const auto folder = fresh_folder("sqlite-upgrade-openings");
  const auto path = folder / "old.db";
  sqlite::Database(path).execute(k_version_6);
  {
    sqlite::SqliteStorage storage(path);
    const auto session = storage.session();
    // The helper gets only the session and not the rows, so its expectations must be kept in step
    // with the inserts in k_version_6.
    expect_openings_kept_from_rows(*session);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

} // namespace
} // namespace zelvane::server::testing
