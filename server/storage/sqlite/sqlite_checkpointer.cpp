#include "server/storage/sqlite/sqlite_checkpointer.hpp"

#include "platform/core/log.hpp"

#include <stdexcept>

namespace zelvane::server::sqlite {

Checkpointer::Checkpointer(const std::filesystem::path& path, std::mutex& writer)
    : m_database(path, Database::Opening::existing), m_writer(writer) {
  // A connection learns that the file is in WAL mode when it first reads it; until then a
  // checkpoint on it does nothing.
  m_database.execute("SELECT count(*) FROM sqlite_schema;");
  m_database.wait_in_short_steps();
  m_thread = std::thread([this] { run(); });
}

Checkpointer::~Checkpointer() {
  {
    const std::scoped_lock lock(m_mutex);
    m_stopping = true;
  }
  m_wanted.notify_one();
  m_thread.join();
}

void Checkpointer::log_grew(Database& committed, int pages) {
  // A shorter log than before started again from its beginning.
  m_pages_written += pages >= m_log_pages ? pages - m_log_pages : pages;
  m_log_pages = pages;
  if (pages >= k_most_pages) {
    committed.checkpoint();
    return;
  }
  if (pages >= k_checkpoint_pages) {
    {
      const std::scoped_lock lock(m_mutex);
      m_due = true;
    }
    m_wanted.notify_one();
  }
}

void Checkpointer::copy_beside_the_commits() {
  // The restart syncs the database file while the writers wait, so each passive round is
  // synced here, beside the commits: the restart's sync has only the pages of its own copy to
  // write. A round copies what came in during the one before.
  int before = 0;
  for (int round = 0; round < k_passive_rounds; ++round) {
    const int log_pages = m_database.checkpoint();
    m_database.sync_database_file();
    if (log_pages - before <= k_held_pages) {
      return;
    }
    before = log_pages;
  }
}

void Checkpointer::run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wanted.wait(lock, [this] { return m_due || m_stopping; });
    if (m_stopping) {
      return;
    }
    lock.unlock();
    try {
      copy_beside_the_commits();
      // With the store's writers held back at their turn, SQLite's writer lock is free for the
      // restart at once instead of after a busy wait that a busy writer always wins.
      const std::scoped_lock turn(m_writer);
      m_database.checkpoint(Database::Checkpoint::restart);
    } catch (const std::runtime_error& failure) {
      // The log only stays longer until the next try, a full disk's included; the data is safe
      // in it.
      log().warning(std::string("checkpoint failed: ") + failure.what());
    }
    lock.lock();
    // The commits of the round asked again while the log was long; what the restart left
    // long asks again at the next commit.
    m_due = false;
  }
}

} // namespace zelvane::server::sqlite
