#include "server/storage/postgres/postgres_session.hpp"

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
  return m_connection.run(statement_name(statement), values);
}

void PostgresSession::begin_write() {
  m_connection.execute("BEGIN");
  m_writing = true;
  m_name_locked = false;
}

void PostgresSession::commit() {
  m_writing = false;
  // A transaction in which a statement failed ends in a rollback, which COMMIT reports as
  // its command rather than as an error.
  if (m_connection.execute("COMMIT").command() != "COMMIT") {
    throw PostgresError("the transaction failed and was rolled back");
  }
}

void PostgresSession::rollback() noexcept {
  m_writing = false;
  try {
    m_connection.execute("ROLLBACK");
  } catch (const std::exception&) {
    // The connection is gone, and with it the transaction; the pool drops the session.
  }
}

void PostgresSession::savepoint() { m_connection.execute("SAVEPOINT change"); }

void PostgresSession::release_savepoint() { m_connection.execute("RELEASE SAVEPOINT change"); }

void PostgresSession::rollback_to_savepoint() {
  m_connection.execute("ROLLBACK TO SAVEPOINT change");
  m_connection.execute("RELEASE SAVEPOINT change");
}

std::optional<Account> PostgresSession::account_of(const Result& result) const {
  if (result.rows() == 0) {
    return std::nullopt;
  }
  namespace column = account_column;
  Account account;
  account.id = result.integer(0, column::id);
  account.name = result.text(0, column::name);
  account.guest = result.boolean(0, column::guest);
  account.money = result.integer(0, column::money);
  account.level = static_cast<int>(result.integer(0, column::level));
  account.experience = static_cast<int>(result.integer(0, column::experience));
  for (std::size_t i = 0; i < account.stars.size(); ++i) {
    account.stars.at(i) =
        static_cast<int>(result.integer(0, column::first_star + static_cast<int>(i)));
  }
  for (std::size_t i = 0; i < account.specials_opened.size(); ++i) {
    account.specials_opened.at(i) =
        static_cast<int>(result.integer(0, column::first_special + static_cast<int>(i)));
  }
  account.daily_day = result.text(0, column::daily_day);
  account.daily_opened = static_cast<int>(result.integer(0, column::daily_opened));
  account.last_earnings = result.integer(0, column::last_earnings);
  account.double_available = result.boolean(0, column::double_available);
  account.token_stamp = result.integer(0, column::token_stamp);
  return account;
}

std::optional<Account> PostgresSession::account_by_token(const TokenHash& token) {
  return account_of(
      run(m_writing ? Statement::account_by_token_for_update : Statement::account_by_token,
          Values().add(std::span<const unsigned char>(token))));
}

std::optional<Account> PostgresSession::account_by_id(std::int64_t id) {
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
  Values values;
  values.add(account.id);
  add_progress(values, account);
  run(Statement::save_progress, values);
}

void PostgresSession::register_guest(std::int64_t id, std::string_view name,
                                     std::string_view password_hash) {
  lock_name_in_transaction(name);
  run(Statement::register_guest, Values().add(id).add(name).add(password_hash));
}

void PostgresSession::delete_account(std::int64_t id) {
  run(Statement::delete_account, Values().add(id));
}

void PostgresSession::add_token(std::int64_t account_id, const TokenHash& token) {
  run(Statement::insert_token, Values().add(std::span<const unsigned char>(token)).add(account_id));
}

void PostgresSession::revoke_tokens(std::int64_t account_id) {
  run(Statement::new_token_stamp, Values().add(account_id));
  run(Statement::delete_tokens, Values().add(account_id));
}

void PostgresSession::add_cards(std::int64_t account_id, std::span<const CardKey> cards) {
  if (cards.empty()) {
    return;
  }
  run(Statement::add_cards,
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

std::vector<LeaderboardRow> PostgresSession::leaderboard(LeaderboardMode mode, int limit) {
  const Result result =
      run(mode == LeaderboardMode::money ? Statement::top_by_money : Statement::top_by_level,
          Values().add(limit));
  std::vector<LeaderboardRow> rows;
  rows.reserve(static_cast<std::size_t>(result.rows()));
  for (int row = 0; row < result.rows(); ++row) {
    rows.push_back({result.text(row, 0), result.integer(row, 1)});
  }
  return rows;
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
