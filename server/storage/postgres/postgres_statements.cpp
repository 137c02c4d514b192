#include "server/storage/postgres/postgres_statements.hpp"

#include <array>
#include <string_view>

namespace zelvane::server::postgres {

namespace {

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
                     " a.daily_day, a.daily_opened, a.last_earnings, a.double_available ") +
         std::string(rest);
}

std::string insert_account(std::string_view from) {
  return std::string("INSERT INTO accounts (name, password_hash, guest, money, level, experience,"
                     " stars1, stars2, stars3, stars4, stars5, stars6, stars7,"
                     " opened901, opened902, opened903, opened904, opened905,"
                     " daily_day, daily_opened, last_earnings, double_available)"
                     // A SELECT does not take its types from the columns: each value says its own.
                     " SELECT $1::text, $2::text, $3::boolean, $4::bigint, $5::integer,"
                     " $6::integer, $7::integer, $8::integer, $9::integer, $10::integer,"
                     " $11::integer, $12::integer, $13::integer, $14::integer, $15::integer,"
                     " $16::integer, $17::integer, $18::integer, $19::text, $20::integer,"
                     " $21::bigint, $22::boolean") +
         std::string(from) + " ON CONFLICT ((lower(name))) DO NOTHING RETURNING id";
}

// Inside a write transaction the account row is read FOR UPDATE: a second request on the same
// account, from this process or another, waits there until the first commits, and then reads
// what the first wrote.
//
// A name is compared without case through the unique index on lower(name). Writes that give an
// account a name take a transaction lock on that name first, so that a guest taking a name and
// a sign-up creating it cannot both pass their checks (see PostgresSession::may_lock_name).
//
// The leaderboard indexes hold (-id) so that "older account first" runs in the same direction as
// the other keys: the top rows are one backward index scan and a rank is one range count.
const auto k_statements = std::to_array<StatementText>({
    {Statement::account_by_token, "account_by_token",
     account_select("FROM tokens t JOIN accounts a ON a.id = t.account_id WHERE t.hash = $1")},
    {Statement::account_by_token_for_update, "account_by_token_for_update",
     account_select("FROM tokens t JOIN accounts a ON a.id = t.account_id WHERE t.hash = $1"
                    " FOR UPDATE OF a")},
    {Statement::account_by_id, "account_by_id", account_select("FROM accounts a WHERE a.id = $1")},
    {Statement::account_by_id_for_update, "account_by_id_for_update",
     account_select("FROM accounts a WHERE a.id = $1 FOR UPDATE")},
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
     " double_available = $20 WHERE id = $1"},
    {Statement::register_guest, "register_guest",
     "UPDATE accounts SET name = $2, password_hash = $3, guest = false WHERE id = $1"},
    {Statement::delete_account, "delete_account", "DELETE FROM accounts WHERE id = $1"},
    {Statement::insert_token, "insert_token",
     "INSERT INTO tokens (hash, account_id) VALUES ($1, $2)"},
    {Statement::delete_tokens, "delete_tokens", "DELETE FROM tokens WHERE account_id = $1"},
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
    {Statement::top_by_money, "top_by_money",
     "SELECT name, money FROM accounts"
     " ORDER BY money DESC, level DESC, experience DESC, (-id) DESC LIMIT $1"},
    {Statement::top_by_level, "top_by_level",
     "SELECT name, level FROM accounts"
     " ORDER BY level DESC, experience DESC, money DESC, (-id) DESC LIMIT $1"},
    {Statement::rank_by_money, "rank_by_money",
     "SELECT COUNT(*) + 1 FROM accounts"
     " WHERE (money, level, experience, (-id)) > ($1, $2, $3, -($4::bigint))"},
    {Statement::rank_by_level, "rank_by_level",
     "SELECT COUNT(*) + 1 FROM accounts"
     " WHERE (level, experience, money, (-id)) > ($1, $2, $3, -($4::bigint))"},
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
