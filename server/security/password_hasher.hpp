#pragma once

#include "server/http/awaitable.hpp"
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <cstddef>
#include <memory>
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

// A place in one of the hasher's queues, held until its hash is done: the count of waiting
// requests that bounds each queue. Empty when the queue was full.
class HashQueuePlace {
public:
  HashQueuePlace(std::atomic<int>& waiting, int most);
  HashQueuePlace(const HashQueuePlace&) = delete;
  HashQueuePlace& operator=(const HashQueuePlace&) = delete;
  HashQueuePlace(HashQueuePlace&& other) noexcept;
  HashQueuePlace& operator=(HashQueuePlace&&) = delete;
  ~HashQueuePlace();

  bool admitted() const { return m_waiting != nullptr; }

private:
  std::atomic<int>* m_waiting = nullptr;
};

// Computes argon2id hashes on a fixed number of worker threads, so that a burst of logins
// queues instead of taking workers x the hash's memory without bound. Sign-ups' hashes and
// logins' verifications have workers and queues of their own, so that a flood of sign-ups
// cannot keep players from logging in (nor the reverse). A request that finds its queue full
// gets nothing and is told to come back.
class PasswordHasher {
public:
  // `workers` in all, half of them (at least one) for logins, the rest (at least one) for
  // sign-ups; at most `most_waiting` requests of each kind wait or hash at once.
  PasswordHasher(PasswordCost cost, int workers, int most_waiting = k_most_waiting);

  static constexpr int k_most_waiting = 256;
  PasswordHasher(const PasswordHasher&) = delete;
  PasswordHasher& operator=(const PasswordHasher&) = delete;
  PasswordHasher(PasswordHasher&&) = delete;
  PasswordHasher& operator=(PasswordHasher&&) = delete;
  ~PasswordHasher();

  // The encoded hash; nullopt when the sign-ups' queue is full.
  boost::asio::awaitable<std::optional<std::string>> hash(std::string password);

  // A place in the logins' queue, taken before a login counts as tried, so that a login the
  // workers had no room for is not counted; not admitted when the queue is full.
  HashQueuePlace login_place();
  // Whether the password matches, checked in the place taken.
  boost::asio::awaitable<bool> verify(HashQueuePlace place, std::string encoded,
                                      std::string password);
  // The same with a place taken here; nullopt when the logins' queue is full.
  boost::asio::awaitable<std::optional<bool>> verify(std::string encoded, std::string password);

  // Waits for the hashes in progress and drops the queued ones.
  void stop();

private:
  std::string compute_hash(const std::string& password) const;

  PasswordCost m_cost;
  int m_most_waiting;
  std::atomic<int> m_sign_ups_waiting{0};
  std::atomic<int> m_logins_waiting{0};
  // Emptied by stop(): the work still queued there holds the waiting requests, which must go
  // while the server's io_context that they belong to still exists.
  std::unique_ptr<boost::asio::thread_pool> m_sign_ups;
  std::unique_ptr<boost::asio::thread_pool> m_logins;
};

} // namespace zelvane::server
