#pragma once

#include "server/clock.hpp"
#include "server/http/awaitable.hpp"
#include "server/storage/storage.hpp"
#include "server/storage/write_queue.hpp"

#include <chrono>
#include <cstddef>
#include <string_view>

namespace zelvane::server {

// Repeated failed logins lock a name for a while, so that a password cannot be guessed at the
// speed of the hash workers. Names compare without case, as accounts do. The failures are kept
// in the store, so that every server on one database counts the same tries; they are written
// through the write queue, whose batches share one sync, so that a flood of wrong passwords
// never waits for the disk on a request thread.
class LoginLockout {
public:
  static constexpr int k_failures_allowed = 5;
  static constexpr std::chrono::minutes k_window{15};

  LoginLockout(Storage& storage, WriteQueue& writes, Clock clock)
      : m_storage(storage), m_writes(writes), m_clock(std::move(clock)) {}

  // How long the name must wait before its next try; zero when it may try now.
  std::chrono::seconds retry_after(std::string_view name);
  // Counts a login of the name as failed before its password is checked, so that tries sent
  // at once, to one server or several, cannot all pass before any is counted. Zero when this
  // try may go on; else how long the name must wait, and the try is refused.
  boost::asio::awaitable<std::chrono::seconds> try_login(std::string_view name);
  // Forgets the name's failures, the try that succeeded among them; runs inside the queued
  // change that gives the login its token.
  static void succeeded(StorageSession& session, std::string_view name);
  // The write queue key of a name's tries: one name's writes are made in the order sent.
  static std::size_t write_key(std::string_view name);

private:
  Storage& m_storage;
  WriteQueue& m_writes;
  Clock m_clock;
};

} // namespace zelvane::server
