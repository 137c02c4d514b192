#include "server/storage/sqlite/sqlite_log_file.hpp"

#include "server/storage/sqlite/sqlite_database.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zelvane::server::sqlite {

namespace {

[[noreturn]] void fail(const std::string& what) {
  throw SqliteError(what + ": " + std::strerror(errno));
}

} // namespace

LogFile::LogFile(const std::filesystem::path& database) : m_path(database.string() + "-wal") {}

LogFile::~LogFile() {
  if (m_descriptor >= 0) {
    ::close(m_descriptor);
  }
}

void LogFile::sync() {
  const std::scoped_lock lock(m_mutex);
  struct stat named {};
  if (::stat(m_path.c_str(), &named) != 0) {
    if (errno == ENOENT) {
      // SQLite removes the log only after checkpointing all of it into the synced database.
      return;
    }
    fail("cannot find the write-ahead log");
  }
  struct stat open {};
  if (m_descriptor >= 0 && (::fstat(m_descriptor, &open) != 0 || open.st_ino != named.st_ino ||
                            open.st_dev != named.st_dev)) {
    ::close(m_descriptor);
    m_descriptor = -1;
  }
  if (m_descriptor < 0) {
    m_descriptor = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_descriptor < 0) {
      fail("cannot open the write-ahead log");
    }
  }
  if (::fdatasync(m_descriptor) != 0) {
    fail("cannot sync the write-ahead log");
  }
}

} // namespace zelvane::server::sqlite
