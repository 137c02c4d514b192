#include "server/storage/postgres/postgres_statements.hpp"

#include "server/storage/leaderboard_order.hpp"

#include <array>
#include <string>
#include <string_view>

namespace zelvane::server::postgres {

namespace {

// A token stamp (see Account::token_stamp): random, within bigint.
constexpr std::string_view k_new_stamp = "(random() * 9e18)::bigint";

struct StatementText {
  Statement statement;
  std::string name;
  std::string sql;
};

// The columns of account_column, in its order.
std::string account_select(std::string_view rest) {
  return std::string("SELECT a.id, a.name, a.guest, a.money, a.level, a.experience,"
                     " a.stars1, a.stars2, a.stars3, a.stars4, a.stars5, a.stars6, a.stars7,"
                     " a.opened901, a.opened902, a.opened903, a.opened904, a.opened905,"
                     " a.daily_day, a.daily_opened, a.last_earnings, a.double_available,"
                     " a.token_stamp, a.openings ") +
         std::string(rest);
}

// "$1, $2, ..., $count".
std::string numbered_values(int count) {
  std::string values;
  for (int i = 1; i <= count; ++i) {
    values += (i > 1 ? ", $" : "$") + std::to_string(i);
  }
  return values;
}

std::string insert_account(std::string_view from) {
  return std::string("INSERT INTO accounts (name, password_hash, guest, money, level, experience,"
                     " stars1, stars2, stars3, stars4, stars5, stars6, stars7,"
                     " opened901, opened902, opened903, opened904, opened905,"
                     " daily_day, daily_opened, last_earnings, double_available, token_stamp)"
                     // A SELECT does not take its types from the columns: each value says its own.
                     " SELECT $1::text, $2::text, $3::boolean, $4::bigint, $5::integer,"
                     " $6::integer, $7::integer, $8::integer, $9::integer, $10::integer,"
                     " $11::integer, $12::integer, $13::integer, $14::integer, $15::integer,"
                     " $16::integer, $17::integer, $18::integer, $19::text, $20::integer,"
                     " $21::bigint, $22::boolean, " +
                     std::string(k_new_stamp)) +
         std::string(from) + " ON CONFLICT ((lower(name))) DO NOTHING RETURNING id";
}

// The accounts placed before one, in an order of three keys and then the older id, are four
// ranges of the order's index: a greater first key; the same first and a greater second; the
// same two and a greater third; the same three and a smaller id. Counted range by range, a rank
// visits only the entries before the account's, even among many that tie on the first key.
std::string rank_statement(const std::string& first, const std::string& second,
                           const std::string& third) {
  const auto count = [](const std::string& where) {
    return "(SELECT COUNT(*) FROM accounts WHERE " + where + ")";
  };
  const std::string same_first = first + " = $1 AND ";
  const std::string same_two = same_first + second + " = $2 AND ";
  return "SELECT 1 + " + count(first + " > $1") + " + " + count(same_first + second + " > $2") +
         " + " + count(same_two + third + " > $3") + " + " +
         count(same_two + third + " = $3 AND id < $4");
}

// Inside a write transaction the account row is read FOR UPDATE: a second request on the same
// account, from this process or another, waits there until the first commits, and then reads
// what the first wrote.
//
// A name is compared without case through the unique index on lower(name). Writes that give an
// account a name take a transaction lock on that name first, so that a guest taking a name and
// a sign-up creating it cannot both pass their checks (see PostgresSession::may_lock_name).
//
// The leaderboard statements follow their indexes' order (see postgres_migrations.cpp), so the
// top rows are the first entries of one index, read without visiting the table. Those over the
// accounts above a floor are prepared when a session first meets that floor (see
// PostgresSession::leaderboard).
const auto k_statements = std::to_array<StatementText>({
    {Statement::account_by_token, "account_by_token",
     account_select("FROM tokens t JOIN accounts a ON a.id = t.account_id WHERE t.hash = $1")},
    {Statement::account_by_token_for_update, "account_by_token_for_update",
     account_select("FROM tokens t JOIN accounts a ON a.id = t.account_id WHERE t.hash = $1"
                    " FOR UPDATE OF a")},
    {Statement::account_by_id, "account_by_id", account_select("FROM accounts a WHERE a.id = $1")},
    {Statement::account_by_id_for_update, "account_by_id_for_update",
     account_select("FROM accounts a WHERE a.id = $1 FOR UPDATE")},
    // In the order of their ids, so that two transactions locking some of the same rows take
    // them in the same order and neither waits for the other in a circle. A fixed number of
    // ids keeps one plan for the statement: over an array, whose length the plan cannot know,
    // PostgreSQL plans it anew each time.
    {Statement::accounts_by_ids_for_update, "accounts_by_ids_for_update",
     account_select("FROM accounts a WHERE a.id IN (" + numbered_values(k_ids_per_read) +
                    ") ORDER BY a.id FOR UPDATE")},
    {Statement::credentials_by_name, "credentials_by_name",
     "SELECT id, password_hash, guest FROM accounts WHERE lower(name) = lower($1)"},
    {Statement::lock_name, "lock_name",
     "SELECT pg_advisory_xact_lock(1, hashtext(lower($1::text)))"},
    {Statement::insert_account, "insert_account", insert_account("")},
    // The lock is taken before the row is tried, and held to the end of the transaction,
    // also when the statement is a transaction of its own.
    {Statement::insert_account_holding_name, "insert_account_holding_name",
     insert_account(" FROM (SELECT pg_advisory_xact_lock(1, hashtext(lower($1::text)))) AS held")},
    {Statement::save_progress, "save_progress",
     "UPDATE accounts SET money = $2, level = $3, experience = $4,"
     " stars1 = $5, stars2 = $6, stars3 = $7, stars4 = $8, stars5 = $9, stars6 = $10,"
     " stars7 = $11, opened901 = $12, opened902 = $13, opened903 = $14, opened904 = $15,"
     " opened905 = $16, daily_day = $17, daily_opened = $18, last_earnings = $19,"
     " double_available = $20, openings = $21 WHERE id = $1"},
    {Statement::register_guest, "register_guest",
     "UPDATE accounts SET name = $2, password_hash = $3, guest = false WHERE id = $1"},
    {Statement::delete_account, "delete_account", "DELETE FROM accounts WHERE id = $1"},
    {Statement::insert_token, "insert_token",
     "INSERT INTO tokens (hash, account_id) VALUES ($1, $2)"},
    {Statement::delete_tokens, "delete_tokens", "DELETE FROM tokens WHERE account_id = $1"},
    {Statement::new_token_stamp, "new_token_stamp",
     "UPDATE accounts SET token_stamp = " + std::string(k_new_stamp) + " WHERE id = $1"},
    // One statement for a whole opening: the cards come as two arrays, and a card drawn twice
    // is counted before it meets the table (a row may change only once per statement).
    {Statement::add_cards, "add_cards",
     "INSERT INTO cards (account_id, collection, number, count)"
     " SELECT $1, drawn.collection, drawn.number, COUNT(*)"
     " FROM unnest($2::text[], $3::integer[]) AS drawn (collection, number)"
     " GROUP BY drawn.collection, drawn.number"
     " ON CONFLICT (account_id, collection, number)"
     " DO UPDATE SET count = cards.count + excluded.count"},
    {Statement::cards, "cards",
     "SELECT number, count FROM cards WHERE account_id = $1 AND collection = $2 ORDER BY number"},
    // Opening number n takes the slot of opening n - keep: one row written in place.
    {Statement::add_opening, "add_opening",
     "INSERT INTO recent_openings (account_id, slot, number, line)"
     " VALUES ($1, $2::bigint % $3::bigint, $2, $4)"
     " ON CONFLICT (account_id, slot) DO UPDATE SET number = EXCLUDED.number, line = "
     "EXCLUDED.line"},
    {Statement::openings, "openings",
     "SELECT line FROM recent_openings WHERE account_id = $1 ORDER BY number"},
    {Statement::top_of_all_by_money, "top_of_all_by_money",
     leaderboard_order(LeaderboardMode::money).top(std::nullopt, "$1")},
    {Statement::top_of_all_by_level, "top_of_all_by_level",
     leaderboard_order(LeaderboardMode::level).top(std::nullopt, "$1")},
    {Statement::leaderboard_floor, "leaderboard_floor",
     "SELECT floor FROM leaderboard_floors WHERE mode = $1"},
    {Statement::set_leaderboard_floor, "set_leaderboard_floor",
     "UPDATE leaderboard_floors SET floor = $2 WHERE mode = $1"},
    {Statement::rank_by_money, "rank_by_money", rank_statement("money", "level", "experience")},
    {Statement::rank_by_level, "rank_by_level", rank_statement("level", "experience", "money")},
    {Statement::login_failures, "login_failures",
     "SELECT failures, first_failure FROM login_failures WHERE name_key = $1"},
    // The SET expressions read the row as it was, so both see the old window's start. Two
    // failures at once meet on the row: the second waits for the first and counts on from it.
    {Statement::record_login_failure, "record_login_failure",
     "INSERT INTO login_failures AS f (name_key, failures, first_failure) VALUES ($1, 1, $2)"
     " ON CONFLICT (name_key) DO UPDATE SET"
     " failures = CASE WHEN f.first_failure + $3 <= $2 THEN 1 ELSE f.failures + 1 END,"
     " first_failure = CASE WHEN f.first_failure + $3 <= $2 THEN $2 ELSE f.first_failure END"
     " RETURNING failures, first_failure"},
    {Statement::clear_login_failures, "clear_login_failures",
     "DELETE FROM login_failures WHERE name_key = $1"},
    // Rows another server is changing or deleting right now are skipped, not waited for: two
    // sweeps at once never wait on one another, nor on a failure being counted.
    {Statement::forget_expired_login_failures, "forget_expired_login_failures",
     "DELETE FROM login_failures WHERE name_key IN (SELECT name_key FROM login_failures"
     " WHERE first_failure <= $1 ORDER BY first_failure LIMIT $2 FOR UPDATE SKIP LOCKED)"},
});

} // namespace

const std::string& statement_name(Statement statement) {
  return k_statements.at(static_cast<std::size_t>(statement)).name;
}

void prepare_statements(Connection& connection) {
  for (std::size_t index = 0; index < k_statements.size(); ++index) {
    const auto& entry = k_statements.at(index);
    if (entry.statement != static_cast<Statement>(index)) {
      throw PostgresError("the statement table is out of the order of Statement at " + entry.name);
    }
    connection.prepare(entry.name, entry.sql);
  }
}

} // namespace zelvane::server::postgres
