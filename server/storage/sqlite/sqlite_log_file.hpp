#pragma once

#include <filesystem>
#include <mutex>

namespace zelvane::server::sqlite {

// The write-ahead log of a database file, synced on demand. A commit made with
// synchronous = NORMAL has written its pages into the log when it returns but has not waited
// for the disk; one sync of the log then makes every such commit before it durable. A commit
// whose pages are no longer in the log was checkpointed into the database file first, and
// SQLite syncs that file before it reuses the log.
class LogFile {
public:
  explicit LogFile(const std::filesystem::path& database);
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  LogFile(LogFile&&) = delete;
  LogFile& operator=(LogFile&&) = delete;
  ~LogFile();

  // Throws SqliteError when the disk refuses.
  void sync();

private:
  std::filesystem::path m_path;
  std::mutex m_mutex;
  int m_descriptor = -1;
};

} // namespace zelvane::server::sqlite
