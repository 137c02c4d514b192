#pragma once

#include "server/storage/account.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane::server {

// The store cannot serve for now: its files were removed or replaced while the server ran (it
// will not serve again before a restart), or its disk refused a write (full, most often).
// Requests that meet it are answered 503, and /healthz says so.
class StorageUnavailable : public std::runtime_error {
public:
  enum class Reason { lost, full };
  StorageUnavailable(Reason reason, const std::string& what)
      : std::runtime_error(what), m_reason(reason) {}
  Reason reason() const { return m_reason; }

private:
  Reason m_reason;
};

// A token is kept only as this hash.
using TokenHash = std::array<unsigned char, 32>;

struct CardKey {
  std::string collection_id;
  int number = 0;
};

// The failed logins of one name in its current window. Times are whole seconds since the epoch
// by the server's clock, so that every process on one database reads the same record.
struct LoginFailures {
  int failures = 0;
  std::int64_t first_failure = 0;
};

// One connection's worth of storage work. A session serves one request at a time; changes are
// made between begin_write() and commit(), so that a request's changes land together or not at
// all. Every statement takes its values as bound parameters.
class StorageSession {
public:
  StorageSession() = default;
  StorageSession(const StorageSession&) = delete;
  StorageSession& operator=(const StorageSession&) = delete;
  StorageSession(StorageSession&&) = delete;
  StorageSession& operator=(StorageSession&&) = delete;
  virtual ~StorageSession() = default;

  // Starts a transaction that holds the write lock from its first statement on, so that two
  // requests on one account never both read the old money.
  virtual void begin_write() = 0;
  // A write transaction for a batch of changes whose writes, releases and undos go unanswered
  // until the commit, where a store that answers over a network spends a round trip on each
  // otherwise. The rows of `accounts` are read and locked at its start, all at once, for their
  // first reads by id. Its commit fails when any statement of the transaction failed, even
  // one whose failure a change caught, since a change that has not seen its own failure may
  // undo another's writes with its own. False, and nothing begun, for a store that has no such
  // transaction.
  virtual bool begin_unchecked_write(std::span<const std::int64_t> /*accounts*/) { return false; }
  virtual void commit() = 0;
  // Never throws: it runs while a refusal or an error unwinds.
  virtual void rollback() noexcept = 0;

  // A point inside the write transaction that what follows can be undone to, alone; the
  // changes of several requests share one transaction this way (see WriteQueue).
  virtual void savepoint() = 0;
  virtual void release_savepoint() = 0;
  // Undoes what was written since savepoint() and ends it.
  virtual void rollback_to_savepoint() = 0;

  // One cheap read of a table: throws what the store throws when it cannot read.
  virtual void check_readable() = 0;

  virtual std::optional<Account> account_by_token(const TokenHash& token) = 0;
  virtual std::optional<Account> account_by_id(std::int64_t id) = 0;
  virtual std::optional<Credentials> credentials_by_name(std::string_view name) = 0;
  virtual bool name_taken(std::string_view name) = 0;

  // A new account named `starting.name` with the progress of `starting`; its id, or nullopt
  // when the name is taken.
  virtual std::optional<std::int64_t> create_account(const Account& starting,
                                                     std::string_view password_hash) = 0;
  // Writes everything of `account` but its id, name and guest flag.
  virtual void save_progress(const Account& account) = 0;
  // Gives a guest account a registered name and password: its progress stays.
  virtual void register_guest(std::int64_t id, std::string_view name,
                              std::string_view password_hash) = 0;
  virtual void delete_account(std::int64_t id) = 0;

  virtual void add_token(std::int64_t account_id, const TokenHash& token) = 0;
  virtual void revoke_tokens(std::int64_t account_id) = 0;

  // One more copy of each card, in the order given.
  virtual void add_cards(std::int64_t account_id, std::span<const CardKey> cards) = 0;
  // The stored cards of one collection, by number.
  virtual std::vector<StoredCard> cards(std::int64_t account_id,
                                        std::string_view collection_id) = 0;

  // Keeps the account's opening `number` (Account::openings after it) as its history line
  // (catalogue/opening_record.hpp), in place of opening number - `keep`: only the newest `keep`
  // of the account stay. `keep` is the same at every call.
  virtual void add_opening(std::int64_t account_id, std::int64_t number, std::string_view line,
                           int keep) = 0;
  // The account's kept openings, oldest first.
  virtual std::vector<std::string> openings(std::int64_t account_id) = 0;

  // The first `limit` accounts in the order of `mode` (see RULES.md for the ties).
  //
  // The order's index holds only the accounts whose first key (money, or level) is at least the
  // order's floor, so that the many changes of accounts far below it cost no index work. The
  // first `limit` of those are the first `limit` of all accounts whenever at least `limit` are
  // at or above the floor; when fewer are, the order is read from every account instead, which
  // is slow but exact (see follow_leaderboard() in leaderboard_floor.hpp, which keeps the
  // floor where this seldom happens).
  virtual std::vector<LeaderboardRow> leaderboard(LeaderboardMode mode, int limit) = 0;
  // The floor of the order's index as the database holds it now; nullopt when the index holds
  // every account.
  virtual std::optional<std::int64_t> leaderboard_floor(LeaderboardMode mode) = 0;
  // How many accounts have a first key of at least `floor` (every account for nullopt),
  // counted up to `most`.
  virtual std::int64_t accounts_from(LeaderboardMode mode, std::optional<std::int64_t> floor,
                                     std::int64_t most) = 0;
  // The first key of the account at `place` (from 1) in the order, if there are that many.
  virtual std::optional<std::int64_t> first_key_at(LeaderboardMode mode, std::int64_t place) = 0;
  // Rebuilds the order's index over the accounts from `to` on (every account for nullopt) and
  // records `to` as its floor, unless the floor is no longer `from` (another server moved it).
  // Outside a write transaction: it makes its own.
  virtual void move_leaderboard_floor(LeaderboardMode mode, std::optional<std::int64_t> from,
                                      std::optional<std::int64_t> to) = 0;
  // The 1-based place of the account in the order of `mode`.
  virtual std::int64_t rank_of(const Account& account, LeaderboardMode mode) = 0;

  // The failed logins of a name key (the name in lower case), if any are recorded. A record
  // whose window has passed may still be there: its reader tells.
  virtual std::optional<LoginFailures> login_failures(std::string_view name_key) = 0;
  // Counts one failed login at `now` in a single statement, so that failures recorded at once,
  // by this process or another, are all counted. A record whose window of `window` seconds has
  // passed starts again at `now`. Answers the record as the count left it.
  virtual LoginFailures record_login_failure(std::string_view name_key, std::int64_t now,
                                             std::int64_t window) = 0;
  virtual void clear_login_failures(std::string_view name_key) = 0;
  // Deletes records whose window of `window` seconds had passed at `now`, a bounded batch per
  // call so that no call takes long.
  virtual void forget_expired_login_failures(std::int64_t now, std::int64_t window) = 0;
};

// How many expired login failure records one forget_expired_login_failures() deletes at most.
inline constexpr std::int64_t k_expired_login_failures_per_sweep = 100;

// A session lent to one request; its deleter hands it back to the store it came from.
using SessionLease = std::unique_ptr<StorageSession, std::function<void(StorageSession*)>>;

class Storage {
public:
  Storage() = default;
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;
  Storage(Storage&&) = delete;
  Storage& operator=(Storage&&) = delete;
  virtual ~Storage() = default;

  // A session for one request; it goes back to the store when released.
  virtual SessionLease session() = 0;
  // How many write transactions are worth running side by side: SQLite has one writer at a
  // time, PostgreSQL locks rows.
  virtual int write_lanes() const = 0;
  // A session for the write queue: where the store can sync later, its commits do not wait
  // for the disk, and they are durable once sync_commits() has returned after them. A store
  // whose commits share their syncs already lends an ordinary session.
  virtual SessionLease unsynced_session() { return session(); }
  // Makes every commit of an unsynced session made before it durable; throws when the disk
  // refuses.
  virtual void sync_commits() {}
  // The pages this process has written to the store's write-ahead log, for a store whose log
  // is its own to count (each commit writes every page it changed there whole).
  virtual std::optional<std::int64_t> log_pages_written() const { return std::nullopt; }
  // Whether the store can serve: a cheap read, and what the store knows of its files. Throws
  // StorageUnavailable, or the store's own error, when it cannot.
  virtual void check_health() { session()->check_readable(); }
};

// Rolls back unless committed, so that a refusal or an exception leaves nothing half written.
class WriteTransaction {
public:
  explicit WriteTransaction(StorageSession& session) : m_session(session) {
    m_session.begin_write();
  }
  // Takes on a transaction that the session has begun already.
  struct Begun {};
  WriteTransaction(StorageSession& session, Begun /*begun*/) : m_session(session) {}
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  WriteTransaction(WriteTransaction&&) = delete;
  WriteTransaction& operator=(WriteTransaction&&) = delete;
  ~WriteTransaction() {
    if (!m_done) {
      m_session.rollback();
    }
  }

  void commit() {
    m_session.commit();
    m_done = true;
  }

private:
  StorageSession& m_session;
  bool m_done = false;
};

} // namespace zelvane::server
