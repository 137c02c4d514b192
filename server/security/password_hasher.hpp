#pragma once

#include "server/http/awaitable.hpp"
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

namespace zelvane::server {

// The argon2id work factor. `interactive` is the one for players; `test_minimum` is libsodium's
// lowest and exists so that test suites can create many accounts quickly. A hash records its
// own cost, so either kind verifies under any setting.
struct PasswordCost {
  unsigned long long operations = 0;
  std::size_t memory_bytes = 0;

  static PasswordCost interactive();
  static PasswordCost test_minimum();
};

// Computes argon2id hashes on a fixed number of worker threads, so that a burst of logins
// queues instead of taking workers x the hash's memory without bound. A request that finds the
// queue full gets nothing and is told to come back.
class PasswordHasher {
public:
  PasswordHasher(PasswordCost cost, int workers);
  PasswordHasher(const PasswordHasher&) = delete;
  PasswordHasher& operator=(const PasswordHasher&) = delete;
  PasswordHasher(PasswordHasher&&) = delete;
  PasswordHasher& operator=(PasswordHasher&&) = delete;
  ~PasswordHasher();

  // The encoded hash; nullopt when the queue is full.
  boost::asio::awaitable<std::optional<std::string>> hash(std::string password);
  // Whether the password matches; nullopt when the queue is full.
  boost::asio::awaitable<std::optional<bool>> verify(std::string encoded, std::string password);

  // Waits for the hashes in progress and drops the queued ones.
  void stop();

private:
  std::string compute_hash(const std::string& password) const;

  PasswordCost m_cost;
  std::atomic<int> m_waiting{0};
  // Emptied by stop(): the work still queued there holds the waiting requests, which must go
  // while the server's io_context that they belong to still exists.
  std::optional<boost::asio::thread_pool> m_pool;
};

} // namespace zelvane::server
