#pragma once

#include "server/storage/postgres/postgres_connection.hpp"
#include "server/storage/postgres/postgres_statements.hpp"
#include "server/storage/storage.hpp"

#include <array>
#include <chrono>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelvane::server::postgres {

// The storage work of one connection, with every statement prepared once when it opens.
//
// Writes of different accounts run side by side; two write transactions on one account take
// turns on its row, which the first account read of a write transaction locks (see
// postgres_statements.cpp). That read is how every request that changes an account begins.
class PostgresSession final : public StorageSession {
public:
  explicit PostgresSession(const std::string& address);

  // Connected and outside any transaction: it may serve another request.
  bool reusable() const { return m_connection.idle(); }

  void begin_write() override;
  bool begin_unchecked_write(std::span<const std::int64_t> accounts) override;
  void commit() override;
  void rollback() noexcept override;
  void savepoint() override;
  void release_savepoint() override;
  void rollback_to_savepoint() override;

  void check_readable() override;
  std::optional<Account> account_by_token(const TokenHash& token) override;
  std::optional<Account> account_by_id(std::int64_t id) override;
  std::optional<Credentials> credentials_by_name(std::string_view name) override;
  bool name_taken(std::string_view name) override;

  std::optional<std::int64_t> create_account(const Account& starting,
                                             std::string_view password_hash) override;
  void save_progress(const Account& account) override;
  void register_guest(std::int64_t id, std::string_view name,
                      std::string_view password_hash) override;
  void delete_account(std::int64_t id) override;

  void add_token(std::int64_t account_id, const TokenHash& token) override;
  void revoke_tokens(std::int64_t account_id) override;

  void add_cards(std::int64_t account_id, std::span<const CardKey> cards) override;
  std::vector<StoredCard> cards(std::int64_t account_id, std::string_view collection_id) override;
  void add_opening(std::int64_t account_id, std::int64_t number, std::string_view line,
                   int keep) override;
  std::vector<std::string> openings(std::int64_t account_id) override;

  std::vector<LeaderboardRow> leaderboard(LeaderboardMode mode, int limit) override;
  std::optional<std::int64_t> leaderboard_floor(LeaderboardMode mode) override;
  std::int64_t accounts_from(LeaderboardMode mode, std::optional<std::int64_t> floor,
                             std::int64_t most) override;
  std::optional<std::int64_t> first_key_at(LeaderboardMode mode, std::int64_t place) override;
  void move_leaderboard_floor(LeaderboardMode mode, std::optional<std::int64_t> from,
                              std::optional<std::int64_t> to) override;
  std::int64_t rank_of(const Account& account, LeaderboardMode mode) override;

  std::optional<LoginFailures> login_failures(std::string_view name_key) override;
  LoginFailures record_login_failure(std::string_view name_key, std::int64_t now,
                                     std::int64_t window) override;
  void clear_login_failures(std::string_view name_key) override;
  void forget_expired_login_failures(std::int64_t now, std::int64_t window) override;

private:
  Result run(Statement statement, const Values& values);
  // The connection, for a statement about to be sent: in an unchecked write, what the change
  // holds back goes first (see savepoint()).
  Connection& connection();
  void send_held_writes();
  // A statement whose answer is not needed: inside a write transaction it is deferred (see
  // Connection::defer) and its failure thrown by the next statement waited for.
  void write(Statement statement, const Values& values);
  std::optional<Account> account_of(const Result& result, int row = 0) const;
  void start_transaction();
  // A row read at the start of an unchecked write is good until the transaction writes its
  // account, after which only the table tells what it holds.
  void forget_read_ahead(std::int64_t account_id) { m_read_ahead.erase(account_id); }
  static std::optional<LoginFailures> failures_of(const Result& result);
  // Whether this statement may take a name lock: always outside a write transaction (the lock
  // lasts the statement), and for the first name within one. A request names one account; a
  // transaction that creates many (a bulk load) would otherwise hold a lock per name and fill
  // the server's lock table.
  bool may_lock_name();
  void lock_name_in_transaction(std::string_view name);
  // The first rows of the order over the accounts from `floor` on; the statement for a floor
  // is prepared when the session first meets it.
  std::vector<LeaderboardRow> top_rows(LeaderboardMode mode, std::optional<std::int64_t> floor,
                                       int limit);

  struct FloorSeen {
    std::optional<std::int64_t> floor;
    std::chrono::steady_clock::time_point read_at;
  };

  Connection m_connection;
  bool m_writing = false;
  // In an unchecked write (see begin_unchecked_write): the connection's failures when it
  // began, and the rows of the accounts it named, each kept for the first read of its id.
  bool m_unchecked = false;
  std::uint64_t m_failures_at_begin = 0;
  std::unordered_map<std::int64_t, Account> m_read_ahead;
  // The change under way in an unchecked write: whether its savepoint has been sent, and the
  // writes it holds back until then or until its release.
  struct HeldWrite {
    Statement statement{};
    Values values;
  };
  bool m_in_change = false;
  bool m_savepoint_sent = false;
  std::vector<HeldWrite> m_held_writes;
  bool m_name_locked = false;
  // By mode, money first.
  std::array<FloorSeen, 2> m_floors;
  std::set<std::string> m_prepared_tops;
};

} // namespace zelvane::server::postgres
