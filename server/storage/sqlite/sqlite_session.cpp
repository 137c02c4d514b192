/*
 * Runs the store's SQL over one database connection, largely with statements prepared in the
 * constructor. A write transaction goes from begin_write() through the changes to commit() or
 * rollback(), and the session holds the shared writer mutex for that whole stretch. Changes to the
 * failed logins can also stand alone: they take the mutex themselves when the session does not
 * hold it yet. The changes to an account take no lock, so the caller brings the transaction.
 * Leaderboard reads start from a stored floor and fall back to all accounts when the rows from the
 * floor on are not enough.
 */
#include "server/storage/sqlite/sqlite_session.hpp"

#include "server/storage/leaderboard_order.hpp"
#include "server/storage/sqlite/sqlite_schema.hpp"

namespace zelvane::server::sqlite {

namespace {

// read_account() takes the columns by position, so this list, the one in k_account_by_id and the
// column constants below have to change together. A column put in the middle would shift every
// field after it.
constexpr std::string_view k_account_by_token =
    "SELECT a.id, a.name, a.guest, a.money, a.level, a.experience,"
    " a.stars1, a.stars2, a.stars3, a.stars4, a.stars5, a.stars6, a.stars7,"
    " a.opened901, a.opened902, a.opened903, a.opened904, a.opened905,"
    " a.daily_day, a.daily_opened, a.last_earnings, a.double_available, a.token_stamp,"
    " a.openings FROM tokens t JOIN accounts a ON a.id = t.account_id WHERE t.hash = ?1";

constexpr std::string_view k_account_by_id =
    "SELECT a.id, a.name, a.guest, a.money, a.level, a.experience,"
    " a.stars1, a.stars2, a.stars3, a.stars4, a.stars5, a.stars6, a.stars7,"
    " a.opened901, a.opened902, a.opened903, a.opened904, a.opened905,"
    " a.daily_day, a.daily_opened, a.last_earnings, a.double_available, a.token_stamp,"
    " a.openings FROM accounts a WHERE a.id = ?1";

// The name column compares without case, so "Bob" and "bob" are one name.
constexpr std::string_view k_credentials_by_name =
    "SELECT id, password_hash, guest FROM accounts WHERE name = ?1";

// The stars take parameters 7 to 13, the opened counters 14 to 18 and the rest 19 to 22. The token
// stamp is drawn by SQLite itself, and openings is left out, so that it starts at the column's
// default of 0.
constexpr std::string_view k_insert_account =
    "INSERT INTO accounts (name, password_hash, guest, money, level, experience,"
    " stars1, stars2, stars3, stars4, stars5, stars6, stars7,"
    " opened901, opened902, opened903, opened904, opened905,"
    " daily_day, daily_opened, last_earnings, double_available, token_stamp)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17,"
    " ?18, ?19, ?20, ?21, ?22, random())"
    " ON CONFLICT (name) DO NOTHING";

// Name, password hash, guest flag and token stamp are not in the list: saving an older copy of an
// account cannot undo a registration or a revocation made since.
constexpr std::string_view k_save_progress =
    "UPDATE accounts SET money = ?2, level = ?3, experience = ?4,"
    " stars1 = ?5, stars2 = ?6, stars3 = ?7, stars4 = ?8, stars5 = ?9, stars6 = ?10,"
    " stars7 = ?11, opened901 = ?12, opened902 = ?13, opened903 = ?14, opened904 = ?15,"
    " opened905 = ?16, daily_day = ?17, daily_opened = ?18, last_earnings = ?19,"
    " double_available = ?20, openings = ?21 WHERE id = ?1";

constexpr std::string_view k_register_guest =
    "UPDATE accounts SET name = ?2, password_hash = ?3, guest = 0 WHERE id = ?1";

constexpr std::string_view k_delete_account = "DELETE FROM accounts WHERE id = ?1";
constexpr std::string_view k_insert_token = "INSERT INTO tokens (hash, account_id) VALUES (?1, ?2)";
constexpr std::string_view k_delete_tokens = "DELETE FROM tokens WHERE account_id = ?1";
constexpr std::string_view k_new_token_stamp =
    "UPDATE accounts SET token_stamp = random() WHERE id = ?1";

// The first copy of a card makes a row with count 1, and each further one adds to it: three copies
// of one card end as a single row with count 3.
constexpr std::string_view k_add_card =
    "INSERT INTO cards (account_id, collection, number, count) VALUES (?1, ?2, ?3, 1)"
    " ON CONFLICT (account_id, collection, number) DO UPDATE SET count = count + 1";
constexpr std::string_view k_cards =
    "SELECT number, count FROM cards WHERE account_id = ?1 AND collection = ?2 ORDER BY number";
// Opening number n of an account takes the slot of opening n - keep, so that an opening writes
// one row in place and the account's kept openings never need a search for the oldest.
constexpr std::string_view k_add_opening =
    "INSERT INTO recent_openings (account_id, slot, number, line) VALUES (?1, ?2 % ?3, ?2, ?4)"
    " ON CONFLICT (account_id, slot) DO UPDATE SET number = excluded.number, line = excluded.line";
// The slots wrap round, so only the number gives the order. With five kept, after opening 7 the
// slots 0 to 4 hold openings 5, 6, 7, 3 and 4, which come back as 3 to 7.
constexpr std::string_view k_openings =
    "SELECT line FROM recent_openings WHERE account_id = ?1 ORDER BY number";

constexpr std::string_view k_leaderboard_floor =
    "SELECT floor FROM leaderboard_floors WHERE mode = ?1";
constexpr std::string_view k_set_leaderboard_floor =
    "UPDATE leaderboard_floors SET floor = ?2 WHERE mode = ?1";
// Row values compare from left to right, so a later column matters only when the earlier ones are
// equal. The id is negated so that the smaller id ranks ahead: of two otherwise equal accounts 3
// and 8, -3 > -8 counts account 3 before account 8.
constexpr std::string_view k_rank_by_money =
    "SELECT COUNT(*) + 1 FROM accounts WHERE (money, level, experience, -id) > (?1, ?2, ?3, -?4)";
constexpr std::string_view k_rank_by_level =
    "SELECT COUNT(*) + 1 FROM accounts WHERE (level, experience, money, -id) > (?1, ?2, ?3, -?4)";

constexpr std::string_view k_login_failures =
    "SELECT failures, first_failure FROM login_failures WHERE name_key = ?1";
// The SET expressions read the row as it was, so both see the old window's start.
constexpr std::string_view k_record_login_failure =
    "INSERT INTO login_failures (name_key, failures, first_failure) VALUES (?1, 1, ?2)"
    " ON CONFLICT (name_key) DO UPDATE SET"
    " failures = CASE WHEN first_failure + ?3 <= ?2 THEN 1 ELSE failures + 1 END,"
    " first_failure = CASE WHEN first_failure + ?3 <= ?2 THEN ?2 ELSE first_failure END"
    " RETURNING failures, first_failure";
constexpr std::string_view k_clear_login_failures =
    "DELETE FROM login_failures WHERE name_key = ?1";
// The limit sits in a subquery because SQLite accepts LIMIT on a DELETE itself only when it was
// built with that option. The index on first_failure finds the oldest records without a scan.
constexpr std::string_view k_forget_expired_login_failures =
    "DELETE FROM login_failures WHERE name_key IN (SELECT name_key FROM login_failures"
    " WHERE first_failure <= ?1 ORDER BY first_failure LIMIT ?2)";

// Positions in the two account queries, counted from 0. With their seven star columns and five
// opened columns, the stars start at 6, the opened counters at 13 and daily_day is 18; the last
// column, openings, is 23.
constexpr int k_first_star_column = 6;
constexpr int k_first_special_column = k_first_star_column + k_collection_count;
constexpr int k_daily_day_column = k_first_special_column + k_special_count;

// The order matters: configure_connection() sets synchronous to FULL, and the deferred case then
// lowers it to NORMAL. The other way round, every commit of the write queue would wait for the
// disk. The database is returned so that the call fits into the constructor's initializer list.
Database& prepared(Database& database, const Database::LogWatcher& log_watcher, Syncing syncing) {
  configure_connection(database);
  if (syncing == Syncing::deferred) {
    // NORMAL writes a commit into the log without syncing it; the store's sync_commits()
    // does that for many commits at once. This is the write queue's connection, which reads
    // every account it changes: it keeps 64 MB of pages instead of 2.
    database.execute("PRAGMA synchronous = NORMAL; PRAGMA cache_size = -65536;");
  }
  if (log_watcher) {
    database.watch_log(log_watcher);
  }
  return database;
}

} // namespace

// The connection gets its settings while the argument for m_begin is evaluated, so m_database must
// be constructed before m_begin. The files are kept only for a session that syncs at each commit;
// a deferred one passes over the check in commit(), since LogFile::sync() checks the files before
// it flushes.
SqliteSession::SqliteSession(const std::filesystem::path& path, std::mutex& writer,
                             const Database::LogWatcher& log_watcher, Syncing syncing,
                             LogFile* files)
    : m_database(path, Database::Opening::existing,
                 syncing == Syncing::deferred ? Database::LogWrites::held_to_commit
                                              : Database::LogWrites::each_frame),
      m_writer(writer), m_checked_files(syncing == Syncing::each_commit ? files : nullptr),
      m_begin(prepared(m_database, log_watcher, syncing), "BEGIN IMMEDIATE"),
      m_commit(m_database, "COMMIT"), m_rollback(m_database, "ROLLBACK"),
      m_savepoint(m_database, "SAVEPOINT change"),
      m_release_savepoint(m_database, "RELEASE change"),
      m_rollback_to_savepoint(m_database, "ROLLBACK TO change"),
      m_account_by_token(m_database, k_account_by_token),
      m_account_by_id(m_database, k_account_by_id),
      m_credentials_by_name(m_database, k_credentials_by_name),
      m_insert_account(m_database, k_insert_account), m_save_progress(m_database, k_save_progress),
      m_register_guest(m_database, k_register_guest),
      m_delete_account(m_database, k_delete_account), m_insert_token(m_database, k_insert_token),
      m_delete_tokens(m_database, k_delete_tokens),
      m_new_token_stamp(m_database, k_new_token_stamp), m_add_card(m_database, k_add_card),
      m_cards(m_database, k_cards), m_add_opening(m_database, k_add_opening),
      m_openings(m_database, k_openings),
      m_all_by_money(m_database, leaderboard_order(LeaderboardMode::money).top(std::nullopt, "?1")),
      m_all_by_level(m_database, leaderboard_order(LeaderboardMode::level).top(std::nullopt, "?1")),
      m_leaderboard_floor(m_database, k_leaderboard_floor),
      m_set_leaderboard_floor(m_database, k_set_leaderboard_floor),
      m_rank_by_money(m_database, k_rank_by_money), m_rank_by_level(m_database, k_rank_by_level),
      m_login_failures(m_database, k_login_failures),
      m_record_login_failure(m_database, k_record_login_failure),
      m_clear_login_failures(m_database, k_clear_login_failures),
      m_forget_expired_login_failures(m_database, k_forget_expired_login_failures) {}

// The mutex is taken before BEGIN IMMEDIATE, so sessions that share it queue up here instead of
// meeting at SQLite's write lock. A session that already holds the turn must not call this again,
// as it would wait for itself.
void SqliteSession::begin_write() {
  m_write_turn = std::unique_lock(m_writer);
  try {
    StatementUse(m_begin)->run();
  } catch (...) {
    // No transaction began, so nobody would come to end it; without the unlock the other writers
    // would wait for as long as the session keeps the turn.
    m_write_turn.unlock();
    throw;
  }
}

void SqliteSession::commit() {
  // When COMMIT throws, the turn stays with this session and the transaction may still be open;
  // rollback() then ends both.
  StatementUse(m_commit)->run();
  m_write_turn.unlock();
  // The check comes after the turn is given back, so other writers do not wait for it. An
  // exception from here does not mean that the transaction was rolled back: COMMIT had succeeded,
  // but perhaps into a file that no longer has its name.
  if (m_checked_files != nullptr) {
    m_checked_files->check_files();
  }
}

void SqliteSession::rollback() noexcept {
  try {
    StatementUse(m_rollback)->run();
  } catch (const SqliteError&) {
    // Nothing to roll back: the transaction ended with the failure that brought us here.
  }
  // The turn may be gone already, for instance when commit() released it and the file check threw
  // afterwards. Unlocking a lock that is not held would throw, and out of a noexcept function that
  // ends the process.
  if (m_write_turn.owns_lock()) {
    m_write_turn.unlock();
  }
}

// Belongs inside a transaction from begin_write(). Outside of one, SAVEPOINT would open a
// transaction itself, without the writer's turn, and releasing it would commit.
void SqliteSession::savepoint() { StatementUse(m_savepoint)->run(); }

void SqliteSession::release_savepoint() { StatementUse(m_release_savepoint)->run(); }

void SqliteSession::rollback_to_savepoint() {
  // ROLLBACK TO keeps the savepoint open; the release ends it with nothing left to keep.
  StatementUse(m_rollback_to_savepoint)->run();
  StatementUse(m_release_savepoint)->run();
}

// Gives a lock for a single write. Inside a transaction the session holds the mutex already and a
// second lock would block on itself, so the caller gets an empty lock that releases nothing, and
// the turn lasts until the transaction ends.
std::unique_lock<std::mutex> SqliteSession::write_turn() {
  return m_write_turn.owns_lock() ? std::unique_lock<std::mutex>() : std::unique_lock(m_writer);
}

// Expects a bound statement that has not been stepped, with the columns of k_account_by_token. One
// step is enough, since both queries look up a unique key; no row means no such account.
std::optional<Account> SqliteSession::read_account(Statement& statement) {
  if (!statement.step()) {
    return std::nullopt;
  }
  Account account;
  account.id = statement.integer(0);
  account.name = statement.text(1);
  account.guest = statement.integer(2) != 0;
  account.money = statement.integer(3);
  account.level = static_cast<int>(statement.integer(4));
  account.experience = static_cast<int>(statement.integer(5));
  for (int i = 0; i < k_collection_count; ++i) {
    account.stars.at(static_cast<std::size_t>(i)) =
        static_cast<int>(statement.integer(k_first_star_column + i));
  }
  for (int i = 0; i < k_special_count; ++i) {
    account.specials_opened.at(static_cast<std::size_t>(i)) =
        static_cast<int>(statement.integer(k_first_special_column + i));
  }
  account.daily_day = statement.text(k_daily_day_column);
  account.daily_opened = static_cast<int>(statement.integer(k_daily_day_column + 1));
  account.last_earnings = statement.integer(k_daily_day_column + 2);
  account.double_available = statement.integer(k_daily_day_column + 3) != 0;
  account.token_stamp = statement.integer(k_daily_day_column + 4);
  account.openings = statement.integer(k_daily_day_column + 5);
  return account;
}

// Only whether the read succeeds counts. The floors table has a row per leaderboard mode, so this
// touches the file at little cost, and the value is not looked at.
void SqliteSession::check_readable() {
  const StatementUse use(m_leaderboard_floor);
  use->bind(1, leaderboard_order(LeaderboardMode::money).mode);
  use->step();
}

std::optional<Account> SqliteSession::account_by_token(const TokenHash& token) {
  const StatementUse use(m_account_by_token);
  use->bind(1, std::span<const unsigned char>(token));
  return read_account(*use);
}

std::optional<Account> SqliteSession::account_by_id(std::int64_t id) {
  const StatementUse use(m_account_by_id);
  use->bind(1, id);
  return read_account(*use);
}

std::optional<Credentials> SqliteSession::credentials_by_name(std::string_view name) {
  const StatementUse use(m_credentials_by_name);
  use->bind(1, name);
  if (!use->step()) {
    return std::nullopt;
  }
  return Credentials{use->integer(0), use->text(1), use->integer(2) != 0};
}

// Follows the column's NOCASE comparison, which folds ASCII letters only: "Bob" takes "bob", but
// names that differ in the case of an accented letter are two names.
bool SqliteSession::name_taken(std::string_view name) {
  return credentials_by_name(name).has_value();
}

// Returns the new account's id, or nothing when the name is taken. The insert itself decides that,
// so two callers who want the same name need no check beforehand.
std::optional<std::int64_t> SqliteSession::create_account(const Account& starting,
                                                          std::string_view password_hash) {
  const StatementUse use(m_insert_account);
  use->bind(1, starting.name).bind(2, password_hash).bind(3, std::int64_t{starting.guest ? 1 : 0});
  use->bind(4, starting.money).bind(5, starting.level).bind(6, starting.experience);
  int index = 7;
  for (const int stars : starting.stars) {
    use->bind(index++, stars);
  }
  for (const int opened : starting.specials_opened) {
    use->bind(index++, opened);
  }
  use->bind(index, starting.daily_day).bind(index + 1, starting.daily_opened);
  use->bind(index + 2, starting.last_earnings)
      .bind(index + 3, std::int64_t{starting.double_available ? 1 : 0});
  use->run();
  // ON CONFLICT DO NOTHING makes a taken name no error but an insert of zero rows. The last insert
  // id would then be that of some earlier insert, so it must not be read.
  if (use->changes() == 0) {
    return std::nullopt;
  }
  return m_database.last_insert_id();
}

// Writes the whole progress and not a difference, so the account must have been read in the same
// transaction or be known to be current; otherwise changes made in between are overwritten.
void SqliteSession::save_progress(const Account& account) {
  const StatementUse use(m_save_progress);
  use->bind(1, account.id).bind(2, account.money).bind(3, account.level);
  use->bind(4, account.experience);
  int index = 5;
  for (const int stars : account.stars) {
    use->bind(index++, stars);
  }
  for (const int opened : account.specials_opened) {
    use->bind(index++, opened);
  }
  use->bind(index, account.daily_day).bind(index + 1, account.daily_opened);
  use->bind(index + 2, account.last_earnings)
      .bind(index + 3, std::int64_t{account.double_available ? 1 : 0})
      .bind(index + 4, account.openings);
  use->run();
}

// The account keeps its id, and with it its progress, cards and tokens. Unlike k_insert_account
// this statement has no conflict clause, so a name that another account holds violates the UNIQUE
// constraint and the update fails.
void SqliteSession::register_guest(std::int64_t id, std::string_view name,
                                   std::string_view password_hash) {
  const StatementUse use(m_register_guest);
  use->bind(1, id).bind(2, name).bind(3, password_hash);
  use->run();
}

// The account's tokens, cards and openings go with it through ON DELETE CASCADE. That works only
// because configure_connection() turns foreign keys on for the connection; without it their rows
// would stay behind.
void SqliteSession::delete_account(std::int64_t id) {
  const StatementUse use(m_delete_account);
  use->bind(1, id);
  use->run();
}

void SqliteSession::add_token(std::int64_t account_id, const TokenHash& token) {
  const StatementUse use(m_insert_token);
  use->bind(1, std::span<const unsigned char>(token)).bind(2, account_id);
  use->run();
}

// Two statements that belong together, so the caller wraps them in one transaction. The new stamp
// lets a copy of the account read before the revocation be told from one read after it, which
// deleting the token rows alone would not show.
void SqliteSession::revoke_tokens(std::int64_t account_id) {
  const StatementUse stamp(m_new_token_stamp);
  stamp->bind(1, account_id);
  stamp->run();
  const StatementUse use(m_delete_tokens);
  use->bind(1, account_id);
  use->run();
}

// The same card may appear more than once in the span: each entry runs the statement again and
// raises the count by one. An empty span changes nothing.
void SqliteSession::add_cards(std::int64_t account_id, std::span<const CardKey> cards) {
  for (const CardKey& card : cards) {
    const StatementUse use(m_add_card);
    use->bind(1, account_id).bind(2, card.collection_id).bind(3, card.number);
    use->run();
  }
}

// The rows come in the order of the card numbers. The query does not select the collection, so its
// id is filled in from the argument; an account without cards in it gives an empty vector.
std::vector<StoredCard> SqliteSession::cards(std::int64_t account_id,
                                             std::string_view collection_id) {
  const StatementUse use(m_cards);
  use->bind(1, account_id).bind(2, collection_id);
  std::vector<StoredCard> cards;
  while (use->step()) {
    cards.push_back({std::string(collection_id), static_cast<int>(use->integer(0)),
                     static_cast<int>(use->integer(1))});
  }
  return cards;
}

// With keep at 5, opening 7 goes to slot 7 % 5 = 2 and replaces opening 2. The numbers must run
// without gaps and keep must stay the same, or an opening would overwrite a newer one than the
// oldest. A keep of 0 makes the slot NULL, which the table refuses.
void SqliteSession::add_opening(std::int64_t account_id, std::int64_t number, std::string_view line,
                                int keep) {
  const StatementUse use(m_add_opening);
  use->bind(1, account_id).bind(2, number).bind(3, keep).bind(4, line);
  use->run();
}

std::vector<std::string> SqliteSession::openings(std::int64_t account_id) {
  const StatementUse use(m_openings);
  use->bind(1, account_id);
  std::vector<std::string> lines;
  while (use->step()) {
    lines.push_back(use->text(0));
  }
  return lines;
}

namespace {

std::vector<LeaderboardRow> rows_of(Statement& top, int limit) {
  const StatementUse use(top);
  use->bind(1, limit);
  std::vector<LeaderboardRow> rows;
  while (use->step()) {
    rows.push_back({use->text(0), use->integer(1)});
  }
  return rows;
}

// Keeps a NULL floor, which means that the index covers every account, apart from a floor of 0.
std::optional<std::int64_t> optional_integer(Statement& statement, int column) {
  if (statement.is_null(column)) {
    return std::nullopt;
  }
  return statement.integer(column);
}

} // namespace

// The statements over all accounts are fixed, but a floor is part of the query's text, so each
// mode keeps one more statement for the floor last asked for. A reference returned for one floor
// is dead once the same mode is asked for another.
Statement& SqliteSession::top_statement(LeaderboardMode mode, std::optional<std::int64_t> floor) {
  const bool by_money = mode == LeaderboardMode::money;
  if (!floor) {
    return by_money ? m_all_by_money : m_all_by_level;
  }
  auto& top = m_top_from_floor.at(by_money ? 0 : 1);
  // The floor is noted only after the new statement exists. If preparing it throws, the empty
  // pointer makes the next call try again.
  if (!top.statement || top.floor != floor) {
    top.statement.reset();
    top.statement =
        std::make_unique<Statement>(m_database, leaderboard_order(mode).top(floor, "?1"));
    top.floor = floor;
  }
  return *top.statement;
}

// With a limit of 100 and only 80 accounts from the floor on, the first query comes back short and
// the second reads the order without a floor. Without any floor, a short list simply means that
// there are few accounts.
std::vector<LeaderboardRow> SqliteSession::leaderboard(LeaderboardMode mode, int limit) {
  const auto floor = leaderboard_floor(mode);
  auto rows = rows_of(top_statement(mode, floor), limit);
  if (floor && rows.size() < static_cast<std::size_t>(limit)) {
    // Too few at or above the floor to be sure that they are the first: all accounts tell.
    rows = rows_of(top_statement(mode, std::nullopt), limit);
  }
  return rows;
}

// An empty result means that there is no floor; a missing row is an error, because
// prepare_database() gives every mode its row.
std::optional<std::int64_t> SqliteSession::leaderboard_floor(LeaderboardMode mode) {
  const StatementUse use(m_leaderboard_floor);
  use->bind(1, leaderboard_order(mode).mode);
  if (!use->step()) {
    throw SqliteError("the database has no leaderboard floor for " +
                      std::string(leaderboard_order(mode).mode));
  }
  return optional_integer(*use, 0);
}

// The inner LIMIT stops the scan, so the cost is bounded by most and not by the number of
// accounts: with 5000 matching accounts and most at 1000 the answer is 1000, to be read as "at
// least 1000".
std::int64_t SqliteSession::accounts_from(LeaderboardMode mode, std::optional<std::int64_t> floor,
                                          std::int64_t most) {
  Statement count(m_database, "SELECT count(*) FROM (SELECT 1 FROM accounts" +
                                  leaderboard_order(mode).condition(floor) + " LIMIT ?1)");
  count.bind(1, most);
  count.step();
  return count.integer(0);
}

// Places count from 1, so place 1000 skips 999 rows. Returns nothing when there are fewer accounts
// than that.
std::optional<std::int64_t> SqliteSession::first_key_at(LeaderboardMode mode, std::int64_t place) {
  const auto& order = leaderboard_order(mode);
  const auto key_at = [&](std::optional<std::int64_t> floor) -> std::optional<std::int64_t> {
    Statement key(m_database, "SELECT " + std::string(order.first_key) + " FROM accounts" +
                                  order.condition(floor) + " ORDER BY " +
                                  std::string(order.order_by) + " LIMIT 1 OFFSET ?1");
    key.bind(1, place - 1);
    if (!key.step()) {
      return std::nullopt;
    }
    return key.integer(0);
  };
  // The index answers when the place is above the floor; below it, every account is read.
  const auto floor = leaderboard_floor(mode);
  const auto found = key_at(floor);
  return found || !floor ? found : key_at(std::nullopt);
}

// The caller names the floor it based its decision on, and the move is dropped when the stored one
// differs by now. Index and floor change in one transaction, so readers never find a floor whose
// index is not there.
void SqliteSession::move_leaderboard_floor(LeaderboardMode mode, std::optional<std::int64_t> from,
                                           std::optional<std::int64_t> to) {
  const auto& order = leaderboard_order(mode);
  WriteTransaction transaction(*this);
  if (leaderboard_floor(mode) != from) {
    return;
  }
  // The index is built while the writers wait: on a big file that takes a moment, which is why
  // the floor moves seldom.
  m_database.execute("DROP INDEX IF EXISTS \"" + order.index_name(from) + "\"");
  m_database.execute(create_leaderboard_index(order, to));
  {
    const StatementUse use(m_set_leaderboard_floor);
    use->bind(1, order.mode);
    // Without a new floor the parameter stays unbound, which SQLite takes as NULL; this counts on
    // no binding being left from an earlier use of the statement.
    if (to) {
      use->bind(2, *to);
    }
    use->run();
  }
  transaction.commit();
}

// Ranks the values passed in, not the stored row. If the stored row is ahead of them, the account
// is counted as standing before itself, so both should agree. The three values are bound in the
// order the mode's query compares them.
std::int64_t SqliteSession::rank_of(const Account& account, LeaderboardMode mode) {
  const bool by_money = mode == LeaderboardMode::money;
  const StatementUse use(by_money ? m_rank_by_money : m_rank_by_level);
  const std::int64_t first = by_money ? account.money : account.level;
  const std::int64_t third = by_money ? account.experience : account.money;
  const std::int64_t second = by_money ? account.level : account.experience;
  use->bind(1, first).bind(2, second).bind(3, third).bind(4, account.id);
  use->step();
  return use->integer(0);
}

// Returns the record as stored, even when its window is over; the caller compares the start with
// its own clock.
std::optional<LoginFailures> SqliteSession::login_failures(std::string_view name_key) {
  const StatementUse use(m_login_failures);
  use->bind(1, name_key);
  if (!use->step()) {
    return std::nullopt;
  }
  return LoginFailures{static_cast<int>(use->integer(0)), use->integer(1)};
}

// With a window of 60 and a first failure at 100, a failure at 159 raises the count, while one at
// 160 starts over with count 1 and start 160. One statement reads and writes the record, so
// failures recorded at the same time are not lost.
LoginFailures SqliteSession::record_login_failure(std::string_view name_key, std::int64_t now,
                                                  std::int64_t window) {
  const auto turn = write_turn();
  const StatementUse use(m_record_login_failure);
  use->bind(1, name_key).bind(2, now).bind(3, window);
  if (!use->step()) {
    throw SqliteError("recording a failed login returned no record");
  }
  // RETURNING gives the row as it is after the change. The values are copied out before run() uses
  // the statement again.
  const LoginFailures recorded{static_cast<int>(use->integer(0)), use->integer(1)};
  use->run();
  return recorded;
}

void SqliteSession::clear_login_failures(std::string_view name_key) {
  const auto turn = write_turn();
  const StatementUse use(m_clear_login_failures);
  use->bind(1, name_key);
  use->run();
}

// At 1000 with a window of 60 this drops records that started at 940 or before, the same edge at
// which record_login_failure() starts over. Each call removes a limited number, oldest first, so
// that the writer's turn stays short; the rest is left for later calls.
void SqliteSession::forget_expired_login_failures(std::int64_t now, std::int64_t window) {
  const auto turn = write_turn();
  const StatementUse use(m_forget_expired_login_failures);
  use->bind(1, now - window).bind(2, k_expired_login_failures_per_sweep);
  use->run();
}

} // namespace zelvane::server::sqlite
