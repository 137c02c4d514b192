/*
 * Answers from a status kept for a second, which one caller at a time renews. Renewal reads the
 * store, then considers the write queue's last failure. m_kept_mutex is held only to copy or
 * replace the kept status, so no caller waits for another's store read.
 */
#include "server/storage/storage_health.hpp"

#include <exception>

namespace zelvane::server {

namespace {

StorageHealth::Status unhealthy(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const StorageUnavailable& unavailable) {
    return {false, retry_after_of(unavailable), unavailable.what()};
  } catch (const std::exception& other) {
    return {false, std::nullopt, other.what()};
  }
}

} // namespace

std::optional<std::chrono::seconds> retry_after_of(const StorageUnavailable& failure) {
  if (failure.reason() == StorageUnavailable::Reason::full) {
    return StorageHealth::k_retry_after;
  }
  return std::nullopt;
}

StorageHealth::Status StorageHealth::status() {
  const auto now = std::chrono::steady_clock::now();
  {
    const std::scoped_lock lock(m_kept_mutex);
    if (m_kept && now - m_checked_at < k_kept) {
      return *m_kept;
    }
  }
  // One request checks while the others answer what was found last.
  const std::unique_lock checking(m_check_mutex, std::try_to_lock);
  if (!checking.owns_lock()) {
    const std::scoped_lock lock(m_kept_mutex);
    // Until the first check has finished nothing is kept, and the default Status answers healthy.
    return m_kept.value_or(Status{});
  }
  auto checked = check();
  const std::scoped_lock lock(m_kept_mutex);
  m_kept = checked;
  // The age counts from before the check: if that took 300 ms, the result serves 700 ms more.
  m_checked_at = now;
  return checked;
}

StorageHealth::Status StorageHealth::check() {
  try {
    m_storage.check_health();
  } catch (...) {
    return unhealthy(std::current_exception());
  }
  const auto last = m_writes.last_failure();
  // A write that failed 4 s ago still counts; one that failed 12 s ago does not, even if no write
  // has succeeded since.
  if (last && std::chrono::steady_clock::now() - last->at < k_retry_after) {
    return unhealthy(last->failure);
  }
  return {};
}

} // namespace zelvane::server
