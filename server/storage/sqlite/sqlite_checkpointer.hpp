#pragma once

#include "server/storage/sqlite/sqlite_database.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

namespace zelvane::server::sqlite {

// Copies the write-ahead log back into the database file on a thread and a connection of its
// own. SQLite's automatic checkpoint runs inside whichever commit makes the log reach its
// threshold, and copies and syncs there while the writer lock is held; here the bulk of it
// runs beside the commits. Under a steady stream of commits a passive checkpoint never finds
// the log all copied, and the log would only grow; so each passive checkpoint is followed by a
// restart checkpoint, which holds the writers back while it copies what came in meanwhile and
// syncs the database file, and the log starts again from its beginning. Passive rounds, each
// with its own sync of the database file, go on first until what is left is short, since each
// copies only what came in during the one before: the writers wait for the last few pages to
// be copied and synced, not for seconds of commits or for the sync of the whole copy. Should
// the log still outgrow this thread, the committing connection checkpoints it itself, as
// SQLite would.
class Checkpointer {
public:
  // About 80 MB of 4 KB pages. Each checkpoint syncs the log and the database file, and the
  // restart holds the writers back, so fewer and longer ones cost less; and a page written many
  // times in between is copied once (bench/README.md has the figures behind the choice).
  static constexpr int k_checkpoint_pages = 20'000;
  // Past this the committing connection does not leave the log to the thread any longer.
  static constexpr int k_most_pages = 64'000;
  // A passive round during which the log grew by no more than this is the last before the
  // restart, which copies that much with the writers held back; at most k_passive_rounds go.
  static constexpr int k_held_pages = 256;
  static constexpr int k_passive_rounds = 8;

  // `writer` is the store's turn for writes (see SqliteSession).
  Checkpointer(const std::filesystem::path& path, std::mutex& writer);
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;
  Checkpointer(Checkpointer&&) = delete;
  Checkpointer& operator=(Checkpointer&&) = delete;
  ~Checkpointer();

  // A connection's log watcher (see Database::watch_log).
  void log_grew(Database& committed, int pages);

  // Pages written to the log since the store opened, by every connection of this process.
  std::int64_t pages_written() const { return m_pages_written; }

private:
  void run();
  // The passive rounds, each synced, until the log grows little during one.
  void copy_beside_the_commits();

  Database m_database;
  std::mutex& m_writer;
  std::mutex m_mutex;
  std::condition_variable m_wanted;
  bool m_due = false;
  // The log's length at the last commit; commits report in turn, holding the writer lock.
  int m_log_pages = 0;
  std::atomic<std::int64_t> m_pages_written{0};
  bool m_stopping = false;
  std::thread m_thread;
};

} // namespace zelvane::server::sqlite
