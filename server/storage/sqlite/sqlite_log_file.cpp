/*
 * Watches over the two files a SQLite store writes to and forces the log onto the disk. The
 * constructor notes the device and inode of each, and a later check looks both names up again and
 * compares. A sync checks first and then flushes, both under one mutex, so that no flush overlaps
 * another thread's check.
 */
#include "server/storage/sqlite/sqlite_log_file.hpp"

#include "server/storage/sqlite/sqlite_database.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace zelvane::server::sqlite {

namespace {

[[noreturn]] void fail(const std::string& what) {
  throw SqliteError(what + ": " + std::strerror(errno));
}

[[noreturn]] void lost(const std::string& what) {
  throw StorageUnavailable(StorageUnavailable::Reason::lost, what);
}

} // namespace

LogFile::LogFile(const std::filesystem::path& database)
    : m_database(database), m_log(database.string() + "-wal"),
      m_descriptor(::open(m_log.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (m_descriptor < 0) {
    fail("cannot open the write-ahead log");
  }
  struct stat log {};
  struct stat file {};
  // The log is identified through the open descriptor, so its identity is that of the very file
  // sync() will flush, whatever its name points to by then.
  if (::fstat(m_descriptor, &log) != 0 || ::stat(m_database.c_str(), &file) != 0) {
    // close() may change errno, which fail() turns into the message. The descriptor is closed by
    // hand because a constructor that throws runs no destructor.
    const int error = errno;
    ::close(m_descriptor);
    errno = error;
    fail("cannot read the database's files");
  }
  m_log_identity = {log.st_dev, log.st_ino};
  m_database_identity = {file.st_dev, file.st_ino};
}

LogFile::~LogFile() { ::close(m_descriptor); }

void LogFile::check_files() {
  const std::scoped_lock lock(m_mutex);
  check_files_locked();
}

// The caller holds m_mutex, which cannot be locked twice by one thread; that is why sync() comes
// here and not through check_files().
void LogFile::check_files_locked() {
  if (m_lost) {
    lost("the database or its write-ahead log was removed or replaced while the server ran");
  }
  const auto identity_of = [](const std::filesystem::path& path) -> std::optional<Identity> {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) {
      return std::nullopt;
    }
    return Identity{named.st_dev, named.st_ino};
  };
  const auto database = identity_of(m_database);
  const auto log = identity_of(m_log);
  if (database == m_database_identity && log == m_log_identity) {
    return;
  }
  // Set before the throw, so that putting the old files back does not revive the store.
  m_lost = true;
  lost(std::string(!database                         ? "the database file was removed"
                   : database != m_database_identity ? "the database file was replaced"
                   : !log                            ? "the write-ahead log was removed"
                                                     : "the write-ahead log was replaced") +
       " while the server ran");
}

void LogFile::sync() {
  const std::scoped_lock lock(m_mutex);
  check_files_locked();
  if (::fdatasync(m_descriptor) != 0) {
    if (errno == ENOSPC || errno == EDQUOT || errno == EIO) {
      throw StorageUnavailable(StorageUnavailable::Reason::full,
                               std::string("cannot sync the write-ahead log: ") +
                                   std::strerror(errno));
    }
    fail("cannot sync the write-ahead log");
  }
}

} // namespace zelvane::server::sqlite
