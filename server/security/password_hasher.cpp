/*
 * Hashes and checks passwords on two thread pools, one for sign-ups and one for logins, while the
 * coroutine of the request waits. A request first takes a counted place in its queue and gets
 * nothing if there is none. The place lives in the coroutine's frame until the result is back, and
 * its destructor gives it up. Once stopped, the pools are gone, so no hash or check may be started
 * after that.
 */
#include "server/security/password_hasher.hpp"

#include "server/security/sodium.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <sodium.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace zelvane::server {

namespace asio = boost::asio;

namespace {

// Queued work is dropped by stop() and running work awaited by join(). The null check lets the
// destructor follow an explicit stop.
void stop_pool(std::unique_ptr<asio::thread_pool>& pool) {
  if (!pool) {
    return;
  }
  pool->stop();
  pool->join();
  pool.reset();
}

std::size_t share(int workers) { return static_cast<std::size_t>(workers < 1 ? 1 : workers); }

} // namespace

PasswordCost PasswordCost::interactive() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::test_minimum() {
  return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

HashQueuePlace::HashQueuePlace(std::atomic<int>& waiting, int most) {
  // Adding first and judging by the old value keeps two threads from both taking the last place.
  // With `most` at 256, an old value of 255 gets in, while 256 is refused and its addition taken
  // back.
  if (waiting.fetch_add(1) < most) {
    m_waiting = &waiting;
  } else {
    waiting.fetch_sub(1);
  }
}

// The source is left empty, so that one place is given back once and not twice.
HashQueuePlace::HashQueuePlace(HashQueuePlace&& other) noexcept
    : m_waiting(std::exchange(other.m_waiting, nullptr)) {}

HashQueuePlace::~HashQueuePlace() {
  if (m_waiting != nullptr) {
    m_waiting->fetch_sub(1);
  }
}

// Of 5 workers, logins get 5 / 2 = 2 and sign-ups 5 - 2 = 3. With 1 worker the logins' share of 0
// is raised to 1, so two threads run.
PasswordHasher::PasswordHasher(PasswordCost cost, int workers, int most_waiting)
    : m_cost(cost), m_most_waiting(most_waiting),
      m_sign_ups(std::make_unique<asio::thread_pool>(share(workers - workers / 2))),
      m_logins(std::make_unique<asio::thread_pool>(share(workers / 2))) {
  ensure_sodium();
}

PasswordHasher::~PasswordHasher() { stop(); }

void PasswordHasher::stop() {
  stop_pool(m_sign_ups);
  stop_pool(m_logins);
}

std::string PasswordHasher::compute_hash(const std::string& password) const {
  std::array<char, crypto_pwhash_STRBYTES> encoded{};
  if (crypto_pwhash_str(encoded.data(), password.data(), password.size(), m_cost.operations,
                        m_cost.memory_bytes) != 0) {
    throw std::runtime_error("argon2id ran out of memory");
  }
  // The encoded text ends in a null character, so only the part before it becomes the string.
  return encoded.data();
}

asio::awaitable<std::optional<std::string>> PasswordHasher::hash(std::string password) {
  const HashQueuePlace place(m_sign_ups_waiting, m_most_waiting);
  if (!place.admitted()) {
    co_return std::nullopt;
  }
  auto work = [this, password = std::move(password)]() -> asio::awaitable<std::string> {
    co_return compute_hash(password);
  };
  std::string encoded = co_await asio::co_spawn(*m_sign_ups, std::move(work), asio::use_awaitable);
  co_return encoded;
}

HashQueuePlace PasswordHasher::login_place() { return {m_logins_waiting, m_most_waiting}; }

asio::awaitable<bool> PasswordHasher::verify(HashQueuePlace place, std::string encoded,
                                             std::string password) {
  // Keeps the place in this frame across the co_await below, so it still counts while the check is
  // queued or running.
  const HashQueuePlace held = std::move(place);
  auto work = [encoded = std::move(encoded),
               password = std::move(password)]() -> asio::awaitable<bool> {
    co_return crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
  };
  const bool matches = co_await asio::co_spawn(*m_logins, std::move(work), asio::use_awaitable);
  co_return matches;
}

asio::awaitable<std::optional<bool>> PasswordHasher::verify(std::string encoded,
                                                            std::string password) {
  auto place = login_place();
  if (!place.admitted()) {
    co_return std::nullopt;
  }
  const bool matches = co_await verify(std::move(place), std::move(encoded), std::move(password));
  co_return matches;
}

} // namespace zelvane::server
