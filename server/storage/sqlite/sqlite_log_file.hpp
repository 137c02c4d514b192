#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <mutex>

namespace zelvane::server::sqlite {

// The database file and its write-ahead log as the store opened them, and the log synced on
// demand. A commit made with synchronous = NORMAL has written its pages into the log when it
// returns but has not waited for the disk; one sync of the log then makes every such commit
// before it durable. A commit whose pages are no longer in the log was checkpointed into the
// database file first, and SQLite syncs that file before it reuses the log.
//
// SQLite's connections keep writing to the files they opened, also after someone removed or
// replaced them: commits would land in a file that no restart finds. So before each sync the
// names are checked to still be the files opened, and once they are not, the store is lost for
// good: every sync and check fails.
class LogFile {
public:
  // After the store's first connections have opened the database, so that the log exists.
  explicit LogFile(const std::filesystem::path& database);
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  LogFile(LogFile&&) = delete;
  LogFile& operator=(LogFile&&) = delete;
  ~LogFile();

  // Throws StorageUnavailable when the database or its log is no longer the file opened.
  void check_files();
  // Checks the files, then syncs the log. Throws StorageUnavailable when the files were lost
  // or the disk is full, SqliteError when the disk refuses otherwise.
  void sync();

private:
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
  };
  void check_files_locked();

  std::filesystem::path m_database;
  std::filesystem::path m_log;
  std::mutex m_mutex;
  int m_descriptor = -1;
  Identity m_database_identity;
  Identity m_log_identity;
  std::atomic<bool> m_lost{false};
};

} // namespace zelvane::server::sqlite
