#include "platform/store/atomic_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace zelvane {

namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

void write_all(int descriptor, std::string_view content, const std::string& name) {
  while (!content.empty()) {
    const auto written = ::write(descriptor, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      fail("cannot write " + name);
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
}

} // namespace

void write_file_atomically(const std::filesystem::path& path, std::string_view content,
                           FileAccess access) {
  const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::filesystem::create_directories(folder);
  auto temporary = path;
  // One fixed name: a file left by a crash is simply overwritten by the next write.
  temporary += ".tmp";
  const mode_t mode = access == FileAccess::owner_only ? 0600 : 0644;
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (descriptor < 0) {
    fail("cannot create " + temporary.string());
  }
  try {
    // The mode given to open is narrowed by the umask; an owner-only file must not rely on it.
    if (::fchmod(descriptor, mode) != 0) {
      fail("cannot set the mode of " + temporary.string());
    }
    write_all(descriptor, content, temporary.string());
    if (::fsync(descriptor) != 0) {
      fail("cannot sync " + temporary.string());
    }
  } catch (...) {
    ::close(descriptor);
    ::unlink(temporary.c_str());
    throw;
  }
  ::close(descriptor);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    fail("cannot replace " + path.string());
  }
  // Syncing the folder makes the rename itself survive a power cut.
  const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
}

std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    return std::nullopt;
  }
  return text.str();
}

} // namespace zelvane
