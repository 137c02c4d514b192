#pragma once

#include "server/storage/storage.hpp"
#include "server/storage/write_queue.hpp"

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace zelvane::server {

// Whether the store can serve, as /healthz tells it: a cheap read of the store, what it knows
// of its files, and how the write queue's last batch ended. /healthz is asked often and is the
// ceiling the benchmarks measure against, so a result is kept for a moment and shared.
class StorageHealth {
public:
  // How long a result is kept.
  static constexpr std::chrono::milliseconds k_kept{1000};
  // How long a failed write counts after it: the store is unhealthy for that long, and the
  // refused are told to come back after it, when a write tries again (a disk may have room by
  // then).
  static constexpr std::chrono::seconds k_retry_after{10};

  struct Status {
    bool healthy = true;
    // Set when waiting may help (a full disk); not for files that were lost.
    std::optional<std::chrono::seconds> retry_after;
    std::string problem;
  };

  StorageHealth(Storage& storage, const WriteQueue& writes)
      : m_storage(storage), m_writes(writes) {}

  Status status();

private:
  Status check();

  Storage& m_storage;
  const WriteQueue& m_writes;
  std::mutex m_check_mutex;
  std::mutex m_kept_mutex;
  std::optional<Status> m_kept;
  std::chrono::steady_clock::time_point m_checked_at;
};

// How long the refused should wait when `failure` stopped a write: set for a full disk.
std::optional<std::chrono::seconds> retry_after_of(const StorageUnavailable& failure);

} // namespace zelvane::server
