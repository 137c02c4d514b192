#pragma once

#include "server/storage/sqlite/sqlite_database.hpp"
#include "server/storage/sqlite/sqlite_log_file.hpp"
#include "server/storage/storage.hpp"

#include <array>
#include <filesystem>
#include <memory>
#include <mutex>

namespace zelvane::server::sqlite {

// Whether a commit waits for the log to reach the disk, or leaves that to a later sync of the
// store (see SqliteStorage::sync_commits).
enum class Syncing { each_commit, deferred };

// The storage work of one connection, with every statement prepared once when the
// connection opens.
class SqliteSession final : public StorageSession {
public:
  // `writer` is shared by the sessions of one store: writes of this process take turns on it
  // instead of waiting out SQLite's busy timeout.
  // `log_watcher`, when set, watches this connection's write-ahead log (see
  // Database::watch_log).
  // `files`, when set, is checked after each commit that syncs itself: a commit into a file
  // that was removed or replaced is not answered as done.
  SqliteSession(const std::filesystem::path& path, std::mutex& writer,
                const Database::LogWatcher& log_watcher, Syncing syncing, LogFile* files);

  void begin_write() override;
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
  std::optional<Account> read_account(Statement& statement);
  // The first rows of the order over the accounts from `floor` on, prepared again when the
  // floor has moved since the last use.
  Statement& top_statement(LeaderboardMode mode, std::optional<std::int64_t> floor);

  struct TopFromFloor {
    std::optional<std::int64_t> floor;
    std::unique_ptr<Statement> statement;
  };
  // A write outside begin_write() takes its turn on the writer lock for its one statement, as
  // transactions do, instead of meeting them in SQLite's busy timeout. Empty inside a
  // transaction, which holds the turn already.
  std::unique_lock<std::mutex> write_turn();

  Database m_database;
  std::mutex& m_writer;
  std::unique_lock<std::mutex> m_write_turn;
  LogFile* m_checked_files;
  Statement m_begin;
  Statement m_commit;
  Statement m_rollback;
  Statement m_savepoint;
  Statement m_release_savepoint;
  Statement m_rollback_to_savepoint;
  Statement m_account_by_token;
  Statement m_account_by_id;
  Statement m_credentials_by_name;
  Statement m_insert_account;
  Statement m_save_progress;
  Statement m_register_guest;
  Statement m_delete_account;
  Statement m_insert_token;
  Statement m_delete_tokens;
  Statement m_new_token_stamp;
  Statement m_add_card;
  Statement m_cards;
  Statement m_add_opening;
  Statement m_openings;
  Statement m_all_by_money;
  Statement m_all_by_level;
  Statement m_leaderboard_floor;
  Statement m_set_leaderboard_floor;
  // By mode, money first.
  std::array<TopFromFloor, 2> m_top_from_floor;
  Statement m_rank_by_money;
  Statement m_rank_by_level;
  Statement m_login_failures;
  Statement m_record_login_failure;
  Statement m_clear_login_failures;
  Statement m_forget_expired_login_failures;
};

} // namespace zelvane::server::sqlite
