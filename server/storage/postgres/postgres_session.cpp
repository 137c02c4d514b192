#include "server/storage/postgres/postgres_session.hpp"

#include "server/storage/leaderboard_order.hpp"

#include <utility>

namespace zelvane::server::postgres {

namespace {

std::int64_t flag(bool value) { return value ? 1 : 0; }

// A PostgreSQL array literal of words: each one quoted, with its quotes and backslashes escaped,
// so that the value reaches the server as data whatever it holds.
std::string text_array(std::span<const CardKey> cards) {
  std::string literal = "{";
  for (const CardKey& card : cards) {
    if (literal.size() > 1) {
      literal += ',';
    }
    literal += '"';
    for (const char c : card.collection_id) {
      if (c == '"' || c == '\\') {
        literal += '\\';
      }
      literal += c;
    }
    literal += '"';
  }
  return literal + "}";
}

std::string number_array(std::span<const CardKey> cards) {
  std::string literal = "{";
  for (const CardKey& card : cards) {
    if (literal.size() > 1) {
      literal += ',';
    }
    literal += std::to_string(card.number);
  }
  return literal + "}";
}

// The progress columns, in the order insert_account and save_progress bind them after their
// leading values.
void add_progress(Values& values, const Account& account) {
  values.add(account.money).add(account.level).add(account.experience);
  for (const int stars : account.stars) {
    values.add(stars);
  }
  for (const int opened : account.specials_opened) {
    values.add(opened);
  }
  values.add(account.daily_day).add(account.daily_opened).add(account.last_earnings);
  values.add(flag(account.double_available));
}

} // namespace

PostgresSession::PostgresSession(const std::string& address) : m_connection(address) {
  prepare_statements(m_connection);
}

Result PostgresSession::run(Statement statement, const Values& values) {
  return connection().run(statement_name(statement), values);
}

Connection& PostgresSession::connection() {
  if (m_unchecked && m_in_change) {
    if (!m_savepoint_sent) {
      m_connection.defer("SAVEPOINT change");
      m_savepoint_sent = true;
    }
    send_held_writes();
  }
  return m_connection;
}

void PostgresSession::send_held_writes() {
  for (const HeldWrite& held : m_held_writes) {
    m_connection.defer(statement_name(held.statement), held.values);
  }
  m_held_writes.clear();
}

// BEGIN travels with the transaction's first statement that is waited for.
void PostgresSession::start_transaction() {
  m_connection.defer("BEGIN");
  m_writing = true;
  m_name_locked = false;
}

void PostgresSession::begin_write() {
  start_transaction();
  m_unchecked = false;
}

// An opening then costs no round trip of its own: its account was read with the batch's
// others, and its writes and release go with the commit.
bool PostgresSession::begin_unchecked_write(std::span<const std::int64_t> accounts) {
  start_transaction();
  m_unchecked = true;
  m_failures_at_begin = m_connection.failures();
  m_read_ahead.clear();
  if (accounts.empty()) {
    return true;
  }
  const auto per_read = static_cast<std::size_t>(k_ids_per_read);
  try {
    for (std::size_t first = 0; first < accounts.size(); first += per_read) {
      Values ids;
      for (std::size_t i = first; i < first + per_read; ++i) {
        ids.add(accounts[i < accounts.size() ? i : first]);
      }
      const Result rows = run(Statement::accounts_by_ids_for_update, ids);
      for (int row = 0; row < rows.rows(); ++row) {
        auto account = account_of(rows, row);
        m_read_ahead.emplace(account->id, std::move(*account));
      }
    }
  } catch (...) {
    rollback();
    throw;
  }
  return true;
}

void PostgresSession::commit() {
  m_writing = false;
  m_read_ahead.clear();
  // A failure that a change caught may have been undone to a savepoint that was not the
  // change's own; an unchecked write that met one is not kept at all.
  if (std::exchange(m_unchecked, false) && m_connection.failures() != m_failures_at_begin) {
    throw PostgresError("a statement of the transaction failed");
  }
  // A transaction in which a statement failed ends in a rollback, which COMMIT reports as
  // its command rather than as an error.
  if (m_connection.execute("COMMIT").command() != "COMMIT") {
    throw PostgresError("the transaction failed and was rolled back");
  }
}

void PostgresSession::rollback() noexcept {
  m_writing = false;
  m_unchecked = false;
  m_in_change = false;
  m_held_writes.clear();
  m_read_ahead.clear();
  try {
    // A ROLLBACK sent behind a failed statement would not run: the deferred ones end first.
    m_connection.settle_deferred();
    m_connection.execute("ROLLBACK");
  } catch (const std::exception&) {
    // The connection is gone, and with it the transaction; the pool drops the session.
  }
}

// In a checked write a change of the write queue costs two round trips: the savepoint goes
// with its first read, and its writes with the release, which throws their failure so that the
// change alone is undone. In an unchecked write a change's savepoint waits for the change's
// first statement: an opening whose account was read ahead sends none, its writes are held
// until it is released, and one that is refused before anything of it was sent has nothing to
// undo.
void PostgresSession::savepoint() {
  if (m_unchecked) {
    m_in_change = true;
    m_savepoint_sent = false;
    m_held_writes.clear();
    return;
  }
  m_connection.defer("SAVEPOINT change");
}

void PostgresSession::release_savepoint() {
  if (m_unchecked) {
    m_in_change = false;
    send_held_writes();
    if (m_savepoint_sent) {
      m_connection.defer("RELEASE SAVEPOINT change");
    }
  } else {
    m_connection.execute("RELEASE SAVEPOINT change");
  }
}

void PostgresSession::rollback_to_savepoint() {
  if (m_unchecked) {
    m_in_change = false;
    m_held_writes.clear();
    if (m_savepoint_sent) {
      // A failure among the statements before is kept for the commit to find.
      m_connection.defer("ROLLBACK TO SAVEPOINT change");
      m_connection.defer("RELEASE SAVEPOINT change");
    }
    return;
  }
  m_connection.settle_deferred();
  m_connection.defer("ROLLBACK TO SAVEPOINT change");
  m_connection.execute("RELEASE SAVEPOINT change");
}

void PostgresSession::write(Statement statement, const Values& values) {
  if (m_unchecked && m_in_change) {
    m_held_writes.push_back({statement, values});
  } else if (m_writing) {
    m_connection.defer(statement_name(statement), values);
  } else {
    run(statement, values);
  }
}

std::optional<Account> PostgresSession::account_of(const Result& result, int row) const {
  if (result.rows() <= row) {
    return std::nullopt;
  }
  namespace column = account_column;
  Account account;
  account.id = result.integer(row, column::id);
  account.name = result.text(row, column::name);
  account.guest = result.boolean(row, column::guest);
  account.money = result.integer(row, column::money);
  account.level = static_cast<int>(result.integer(row, column::level));
  account.experience = static_cast<int>(result.integer(row, column::experience));
  for (std::size_t i = 0; i < account.stars.size(); ++i) {
    account.stars.at(i) =
        static_cast<int>(result.integer(row, column::first_star + static_cast<int>(i)));
  }
  for (std::size_t i = 0; i < account.specials_opened.size(); ++i) {
    account.specials_opened.at(i) =
        static_cast<int>(result.integer(row, column::first_special + static_cast<int>(i)));
  }
  account.daily_day = result.text(row, column::daily_day);
  account.daily_opened = static_cast<int>(result.integer(row, column::daily_opened));
  account.last_earnings = result.integer(row, column::last_earnings);
  account.double_available = result.boolean(row, column::double_available);
  account.token_stamp = result.integer(row, column::token_stamp);
  account.openings = result.integer(row, column::openings);
  return account;
}

void PostgresSession::check_readable() {
  run(Statement::leaderboard_floor, Values().add(leaderboard_order(LeaderboardMode::money).mode));
}

std::optional<Account> PostgresSession::account_by_token(const TokenHash& token) {
  return account_of(
      run(m_writing ? Statement::account_by_token_for_update : Statement::account_by_token,
          Values().add(std::span<const unsigned char>(token))));
}

std::optional<Account> PostgresSession::account_by_id(std::int64_t id) {
  if (const auto found = m_read_ahead.find(id); found != m_read_ahead.end()) {
    Account account = std::move(found->second);
    m_read_ahead.erase(found);
    return account;
  }
  return account_of(run(m_writing ? Statement::account_by_id_for_update : Statement::account_by_id,
                        Values().add(id)));
}

bool PostgresSession::may_lock_name() {
  if (!m_writing) {
    return true;
  }
  const bool first = !m_name_locked;
  m_name_locked = true;
  return first;
}

void PostgresSession::lock_name_in_transaction(std::string_view name) {
  if (m_writing && may_lock_name()) {
    run(Statement::lock_name, Values().add(name));
  }
}

std::optional<Credentials> PostgresSession::credentials_by_name(std::string_view name) {
  // Inside a write transaction, what is read here decides a write (a guest taking this name):
  // the name stays held until commit.
  lock_name_in_transaction(name);
  const Result result = run(Statement::credentials_by_name, Values().add(name));
  if (result.rows() == 0) {
    return std::nullopt;
  }
  return Credentials{result.integer(0, 0), result.text(0, 1), result.boolean(0, 2)};
}

bool PostgresSession::name_taken(std::string_view name) {
  return credentials_by_name(name).has_value();
}

std::optional<std::int64_t> PostgresSession::create_account(const Account& starting,
                                                            std::string_view password_hash) {
  Values values;
  values.add(starting.name).add(password_hash).add(flag(starting.guest));
  add_progress(values, starting);
  const Result result = run(
      may_lock_name() ? Statement::insert_account_holding_name : Statement::insert_account, values);
  if (result.rows() == 0) {
    return std::nullopt;
  }
  return result.integer(0, 0);
}

void PostgresSession::save_progress(const Account& account) {
  forget_read_ahead(account.id);
  Values values;
  values.add(account.id);
  add_progress(values, account);
  values.add(account.openings);
  write(Statement::save_progress, values);
}

void PostgresSession::register_guest(std::int64_t id, std::string_view name,
                                     std::string_view password_hash) {
  lock_name_in_transaction(name);
  forget_read_ahead(id);
  run(Statement::register_guest, Values().add(id).add(name).add(password_hash));
}

void PostgresSession::delete_account(std::int64_t id) {
  forget_read_ahead(id);
  run(Statement::delete_account, Values().add(id));
}

void PostgresSession::add_token(std::int64_t account_id, const TokenHash& token) {
  forget_read_ahead(account_id);
  run(Statement::insert_token, Values().add(std::span<const unsigned char>(token)).add(account_id));
}

void PostgresSession::revoke_tokens(std::int64_t account_id) {
  forget_read_ahead(account_id);
  run(Statement::new_token_stamp, Values().add(account_id));
  run(Statement::delete_tokens, Values().add(account_id));
}

void PostgresSession::add_cards(std::int64_t account_id, std::span<const CardKey> cards) {
  if (cards.empty()) {
    return;
  }
  write(Statement::add_cards,
        Values().add(account_id).add(text_array(cards)).add(number_array(cards)));
}

std::vector<StoredCard> PostgresSession::cards(std::int64_t account_id,
                                               std::string_view collection_id) {
  const Result result = run(Statement::cards, Values().add(account_id).add(collection_id));
  std::vector<StoredCard> cards;
  cards.reserve(static_cast<std::size_t>(result.rows()));
  for (int row = 0; row < result.rows(); ++row) {
    cards.push_back({std::string(collection_id), static_cast<int>(result.integer(row, 0)),
                     static_cast<int>(result.integer(row, 1))});
  }
  return cards;
}

void PostgresSession::add_opening(std::int64_t account_id, std::int64_t number,
                                  std::string_view line, int keep) {
  write(Statement::add_opening,
        Values().add(account_id).add(number).add(std::int64_t{keep}).add(line));
}

std::vector<std::string> PostgresSession::openings(std::int64_t account_id) {
  const Result result = run(Statement::openings, Values().add(account_id));
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(result.rows()));
  for (int row = 0; row < result.rows(); ++row) {
    lines.push_back(result.text(row, 0));
  }
  return lines;
}

namespace {

// A floor read this recently is taken as it is: a stale one costs at most one slower answer
// (see leaderboard()), and reading it every time would cost every answer a round trip.
constexpr std::chrono::seconds k_floor_kept{1};

// Session advisory locks, one per order, held by the server moving that order's floor.
constexpr std::int64_t k_floor_lock = 0x7a656c76616e6600;

std::size_t index_of(LeaderboardMode mode) { return mode == LeaderboardMode::money ? 0 : 1; }

std::vector<LeaderboardRow> rows_of(const Result& result) {
  std::vector<LeaderboardRow> rows;
  rows.reserve(static_cast<std::size_t>(result.rows()));
  for (int row = 0; row < result.rows(); ++row) {
    rows.push_back({result.text(row, 0), result.integer(row, 1)});
  }
  return rows;
}

} // namespace

std::vector<LeaderboardRow>
PostgresSession::top_rows(LeaderboardMode mode, std::optional<std::int64_t> floor, int limit) {
  if (!floor) {
    return rows_of(run(mode == LeaderboardMode::money ? Statement::top_of_all_by_money
                                                      : Statement::top_of_all_by_level,
                       Values().add(limit)));
  }
  const auto& order = leaderboard_order(mode);
  const std::string name = "top_" + order.index_name(floor);
  if (!m_prepared_tops.contains(name)) {
    connection().prepare(name, order.top(floor, "$1"));
    m_prepared_tops.insert(name);
  }
  return rows_of(connection().run(name, Values().add(limit)));
}

std::vector<LeaderboardRow> PostgresSession::leaderboard(LeaderboardMode mode, int limit) {
  const auto& seen = m_floors.at(index_of(mode));
  const auto floor = std::chrono::steady_clock::now() - seen.read_at < k_floor_kept
                         ? seen.floor
                         : leaderboard_floor(mode);
  auto rows = top_rows(mode, floor, limit);
  if (floor && rows.size() < static_cast<std::size_t>(limit)) {
    // Too few at or above the floor to be sure that they are the first: all accounts tell.
    rows = top_rows(mode, std::nullopt, limit);
  }
  return rows;
}

std::optional<std::int64_t> PostgresSession::leaderboard_floor(LeaderboardMode mode) {
  const auto& order = leaderboard_order(mode);
  const Result result = run(Statement::leaderboard_floor, Values().add(order.mode));
  if (result.rows() == 0) {
    throw PostgresError("the database has no leaderboard floor for " + std::string(order.mode));
  }
  auto& seen = m_floors.at(index_of(mode));
  seen.floor = result.is_null(0, 0) ? std::nullopt : std::optional(result.integer(0, 0));
  seen.read_at = std::chrono::steady_clock::now();
  return seen.floor;
}

std::int64_t PostgresSession::accounts_from(LeaderboardMode mode, std::optional<std::int64_t> floor,
                                            std::int64_t most) {
  return connection()
      .execute("SELECT count(*) FROM (SELECT 1 FROM accounts" +
                   leaderboard_order(mode).condition(floor) + " LIMIT $1) AS counted",
               Values().add(most))
      .integer(0, 0);
}

std::optional<std::int64_t> PostgresSession::first_key_at(LeaderboardMode mode,
                                                          std::int64_t place) {
  const auto& order = leaderboard_order(mode);
  const auto key_at = [&](std::optional<std::int64_t> floor) -> std::optional<std::int64_t> {
    const Result result = connection().execute(
        "SELECT " + std::string(order.first_key) + " FROM accounts" + order.condition(floor) +
            " ORDER BY " + std::string(order.order_by) + " LIMIT 1 OFFSET $1",
        Values().add(place - 1));
    if (result.rows() == 0) {
      return std::nullopt;
    }
    return result.integer(0, 0);
  };
  // The index answers when the place is above the floor; below it, every account is read.
  const auto floor = leaderboard_floor(mode);
  const auto found = key_at(floor);
  return found || !floor ? found : key_at(std::nullopt);
}

void PostgresSession::move_leaderboard_floor(LeaderboardMode mode, std::optional<std::int64_t> from,
                                             std::optional<std::int64_t> to) {
  const auto& order = leaderboard_order(mode);
  const Values lock = Values().add(k_floor_lock + static_cast<std::int64_t>(index_of(mode)));
  // One server moves a floor at a time; another that finds it held leaves the move to it.
  if (!connection().execute("SELECT pg_try_advisory_lock($1::bigint)", lock).boolean(0, 0)) {
    return;
  }
  const auto unlock = [&] { m_connection.execute("SELECT pg_advisory_unlock($1::bigint)", lock); };
  try {
    if (leaderboard_floor(mode) == from) {
      // Built beside the writes instead of holding them back; the statements over the old
      // floor use the old index until it is gone, and then read the table once, until they
      // see the new floor.
      m_connection.execute("CREATE INDEX CONCURRENTLY IF NOT EXISTS \"" + order.index_name(to) +
                           "\" ON accounts (" + std::string(order.order_by) + ") INCLUDE (name)" +
                           order.condition(to));
      run(Statement::set_leaderboard_floor, Values().add(order.mode).add(to));
      m_connection.execute("DROP INDEX CONCURRENTLY IF EXISTS \"" + order.index_name(from) + "\"");
    }
  } catch (...) {
    try {
      unlock();
    } catch (const PostgresError&) {
      // The connection is gone, and its session locks with it.
    }
    throw;
  }
  unlock();
}

std::int64_t PostgresSession::rank_of(const Account& account, LeaderboardMode mode) {
  const bool by_money = mode == LeaderboardMode::money;
  Values values;
  if (by_money) {
    values.add(account.money).add(account.level).add(account.experience);
  } else {
    values.add(account.level).add(account.experience).add(account.money);
  }
  values.add(account.id);
  const Result result = run(by_money ? Statement::rank_by_money : Statement::rank_by_level, values);
  return result.integer(0, 0);
}

std::optional<LoginFailures> PostgresSession::failures_of(const Result& result) {
  if (result.rows() == 0) {
    return std::nullopt;
  }
  return LoginFailures{static_cast<int>(result.integer(0, 0)), result.integer(0, 1)};
}

std::optional<LoginFailures> PostgresSession::login_failures(std::string_view name_key) {
  return failures_of(run(Statement::login_failures, Values().add(name_key)));
}

LoginFailures PostgresSession::record_login_failure(std::string_view name_key, std::int64_t now,
                                                    std::int64_t window) {
  const auto recorded = failures_of(
      run(Statement::record_login_failure, Values().add(name_key).add(now).add(window)));
  if (!recorded) {
    throw PostgresError("recording a failed login returned no record");
  }
  return *recorded;
}

void PostgresSession::clear_login_failures(std::string_view name_key) {
  run(Statement::clear_login_failures, Values().add(name_key));
}

void PostgresSession::forget_expired_login_failures(std::int64_t now, std::int64_t window) {
  run(Statement::forget_expired_login_failures,
      Values().add(now - window).add(k_expired_login_failures_per_sweep));
}

} // namespace zelvane::server::postgres
