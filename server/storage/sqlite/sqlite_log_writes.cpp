#include "server/storage/sqlite/sqlite_log_writes.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>

namespace zelvane::server::sqlite {

namespace {

constexpr const char* k_vfs_name = "zelvane-log-writes";
// The log's own header, then frames of a header and a page each.
constexpr int k_log_header_size = 32;
constexpr int k_frame_header_size = 24;
// About 30 frames: the default VFS writes at most 128 KiB less a byte with one system call (it
// drops the higher bits of a write's length), so a longer commit goes out in steps of this.
constexpr int k_buffer_size = 124 * 1024;

// A write-ahead log opened through the default VFS, its writes kept back while they follow
// one another. The default VFS's own file lies in the same allocation, right after this one.
struct BufferedLog {
  sqlite3_file base;
  sqlite3_file* log;
  unsigned char* pending;
  sqlite3_int64 pending_offset;
  int pending_size;
  // The next write is the page of a commit frame, which must not wait.
  bool commit_page_next;
};

BufferedLog& buffered(sqlite3_file* file) {
  return *static_cast<BufferedLog*>(static_cast<void*>(file));
}

sqlite3_vfs& system_vfs(sqlite3_vfs* vfs) { return *static_cast<sqlite3_vfs*>(vfs->pAppData); }

// A frame header holds the page's number, then the database's size in pages for the frame
// that ends a transaction and zero for every other.
bool is_commit_header(const void* data, int amount, sqlite3_int64 offset) {
  if (amount != k_frame_header_size || offset < k_log_header_size) {
    return false;
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  return (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
}

int write_out(BufferedLog& file) {
  const int size = file.pending_size;
  file.pending_size = 0;
  if (size == 0) {
    return SQLITE_OK;
  }
  return file.log->pMethods->xWrite(file.log, file.pending, size, file.pending_offset);
}

int log_write(sqlite3_file* handle, const void* data, int amount, sqlite3_int64 offset) {
  auto& file = buffered(handle);
  const bool commit_page = file.commit_page_next;
  const bool commit_header = is_commit_header(data, amount, offset);
  file.commit_page_next = commit_header;
  const bool follows = offset == file.pending_offset + file.pending_size;
  if (file.pending_size > 0 && (!follows || file.pending_size + amount > k_buffer_size)) {
    if (const int result = write_out(file); result != SQLITE_OK) {
      return result;
    }
  }
  if (amount > k_buffer_size) {
    return file.log->pMethods->xWrite(file.log, data, amount, offset);
  }
  if (file.pending == nullptr) {
    file.pending = static_cast<unsigned char*>(sqlite3_malloc(k_buffer_size));
    if (file.pending == nullptr) {
      return SQLITE_NOMEM;
    }
  }
  if (file.pending_size == 0) {
    file.pending_offset = offset;
  }
  std::memcpy(file.pending + file.pending_size, data, static_cast<std::size_t>(amount));
  file.pending_size += amount;
  return commit_page ? write_out(file) : SQLITE_OK;
}

// Whatever the log is asked next sees the writes before it.
template <class Call> int after_writing_out(sqlite3_file* handle, Call call) {
  auto& file = buffered(handle);
  file.commit_page_next = false;
  if (const int result = write_out(file); result != SQLITE_OK) {
    return result;
  }
  return call(file.log);
}

// Only a commit writes frames, and it writes them out before it returns: anything still held
// here would be of no commit, and must not reach the file.
int log_close(sqlite3_file* handle) {
  auto& file = buffered(handle);
  sqlite3_free(file.pending);
  file.pending = nullptr;
  return file.log->pMethods->xClose(file.log);
}

int log_read(sqlite3_file* handle, void* data, int amount, sqlite3_int64 offset) {
  return after_writing_out(
      handle, [&](sqlite3_file* log) { return log->pMethods->xRead(log, data, amount, offset); });
}

int log_truncate(sqlite3_file* handle, sqlite3_int64 size) {
  return after_writing_out(handle,
                           [&](sqlite3_file* log) { return log->pMethods->xTruncate(log, size); });
}

int log_sync(sqlite3_file* handle, int flags) {
  return after_writing_out(handle,
                           [&](sqlite3_file* log) { return log->pMethods->xSync(log, flags); });
}

int log_file_size(sqlite3_file* handle, sqlite3_int64* size) {
  return after_writing_out(handle,
                           [&](sqlite3_file* log) { return log->pMethods->xFileSize(log, size); });
}

int log_lock(sqlite3_file* handle, int level) {
  sqlite3_file* log = buffered(handle).log;
  return log->pMethods->xLock(log, level);
}

int log_unlock(sqlite3_file* handle, int level) {
  sqlite3_file* log = buffered(handle).log;
  return log->pMethods->xUnlock(log, level);
}

int log_check_reserved_lock(sqlite3_file* handle, int* reserved) {
  sqlite3_file* log = buffered(handle).log;
  return log->pMethods->xCheckReservedLock(log, reserved);
}

int log_file_control(sqlite3_file* handle, int operation, void* argument) {
  return after_writing_out(handle, [&](sqlite3_file* log) {
    return log->pMethods->xFileControl(log, operation, argument);
  });
}

int log_sector_size(sqlite3_file* handle) {
  sqlite3_file* log = buffered(handle).log;
  return log->pMethods->xSectorSize(log);
}

int log_device_characteristics(sqlite3_file* handle) {
  sqlite3_file* log = buffered(handle).log;
  return log->pMethods->xDeviceCharacteristics(log);
}

// Version 1: a log has no shared memory and is not mapped.
const sqlite3_io_methods k_log_methods = {
    1,
    log_close,
    log_read,
    log_write,
    log_truncate,
    log_sync,
    log_file_size,
    log_lock,
    log_unlock,
    log_check_reserved_lock,
    log_file_control,
    log_sector_size,
    log_device_characteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int open_file(sqlite3_vfs* vfs, const char* name, sqlite3_file* handle, int flags,
              int* opened_flags) {
  sqlite3_vfs& system = system_vfs(vfs);
  if ((flags & SQLITE_OPEN_WAL) == 0) {
    return system.xOpen(&system, name, handle, flags, opened_flags);
  }
  auto& file = buffered(handle);
  file.log = static_cast<sqlite3_file*>(static_cast<void*>(&file + 1));
  file.pending = nullptr;
  file.pending_offset = 0;
  file.pending_size = 0;
  file.commit_page_next = false;
  file.log->pMethods = nullptr;
  const int result = system.xOpen(&system, name, file.log, flags, opened_flags);
  // SQLite closes what it was given only when the open left methods on it.
  file.base.pMethods = file.log->pMethods != nullptr ? &k_log_methods : nullptr;
  return result;
}

int delete_file(sqlite3_vfs* vfs, const char* name, int sync_directory) {
  sqlite3_vfs& system = system_vfs(vfs);
  return system.xDelete(&system, name, sync_directory);
}

int access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
  sqlite3_vfs& system = system_vfs(vfs);
  return system.xAccess(&system, name, flags, result);
}

int full_pathname(sqlite3_vfs* vfs, const char* name, int size, char* output) {
  sqlite3_vfs& system = system_vfs(vfs);
  return system.xFullPathname(&system, name, size, output);
}

void* open_library(sqlite3_vfs* vfs, const char* name) {
  sqlite3_vfs& system = system_vfs(vfs);
  return system.xDlOpen(&system, name);
}

void library_error(sqlite3_vfs* vfs, int size, char* message) {
  sqlite3_vfs& system = system_vfs(vfs);
  system.xDlError(&system, size, message);
}

void (*library_symbol(sqlite3_vfs* vfs, void* library, const char* symbol))() {
  sqlite3_vfs& system = system_vfs(vfs);
  return system.xDlSym(&system, library, symbol);
}

void close_library(sqlite3_vfs* vfs, void* library) {
  sqlite3_vfs& system = system_vfs(vfs);
  system.xDlClose(&system, library);
}

int randomness(sqlite3_vfs* vfs, int size, char* output) {
  sqlite3_vfs& system = system_vfs(vfs);
  return system.xRandomness(&system, size, output);
}

int sleep_for(sqlite3_vfs* vfs, int microseconds) {
  sqlite3_vfs& system = system_vfs(vfs);
  return system.xSleep(&system, microseconds);
}

int current_time(sqlite3_vfs* vfs, double* now) {
  sqlite3_vfs& system = system_vfs(vfs);
  return system.xCurrentTime(&system, now);
}

int last_error(sqlite3_vfs* vfs, int size, char* message) {
  sqlite3_vfs& system = system_vfs(vfs);
  return system.xGetLastError(&system, size, message);
}

int current_time_milliseconds(sqlite3_vfs* vfs, sqlite3_int64* now) {
  sqlite3_vfs& system = system_vfs(vfs);
  return system.xCurrentTimeInt64(&system, now);
}

sqlite3_vfs make_vfs(sqlite3_vfs& system) {
  sqlite3_vfs vfs{};
  // At most version 2: the system calls of version 3 stay the default VFS's business.
  vfs.iVersion = system.iVersion < 2 ? system.iVersion : 2;
  vfs.szOsFile = static_cast<int>(sizeof(BufferedLog)) + system.szOsFile;
  vfs.mxPathname = system.mxPathname;
  vfs.zName = k_vfs_name;
  vfs.pAppData = &system;
  vfs.xOpen = open_file;
  vfs.xDelete = delete_file;
  vfs.xAccess = access;
  vfs.xFullPathname = full_pathname;
  vfs.xDlOpen = open_library;
  vfs.xDlError = library_error;
  vfs.xDlSym = library_symbol;
  vfs.xDlClose = close_library;
  vfs.xRandomness = randomness;
  vfs.xSleep = sleep_for;
  vfs.xCurrentTime = current_time;
  vfs.xGetLastError = last_error;
  if (vfs.iVersion >= 2) {
    vfs.xCurrentTimeInt64 = current_time_milliseconds;
  }
  return vfs;
}

} // namespace

const char* log_writes_vfs() {
  static const char* const name = [] {
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs vfs = make_vfs(*system);
    sqlite3_vfs_register(&vfs, 0);
    return k_vfs_name;
  }();
  return name;
}

} // namespace zelvane::server::sqlite
