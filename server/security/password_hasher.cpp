#include "server/security/password_hasher.hpp"

#include "server/security/sodium.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <sodium.h>

#include <array>
#include <stdexcept>

namespace zelvane::server {

namespace asio = boost::asio;

namespace {

// A login burst beyond this many waiting hashes is answered "busy" at once.
constexpr int k_most_waiting = 256;

// Leaves the queue count when the waiting request ends, however it ends.
class QueuePlace {
public:
  explicit QueuePlace(std::atomic<int>& waiting)
      : m_waiting(waiting), m_admitted(m_waiting.fetch_add(1) < k_most_waiting) {}
  QueuePlace(const QueuePlace&) = delete;
  QueuePlace& operator=(const QueuePlace&) = delete;
  QueuePlace(QueuePlace&&) = delete;
  QueuePlace& operator=(QueuePlace&&) = delete;
  ~QueuePlace() { m_waiting.fetch_sub(1); }

  bool admitted() const { return m_admitted; }

private:
  std::atomic<int>& m_waiting;
  bool m_admitted = false;
};

} // namespace

PasswordCost PasswordCost::interactive() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::test_minimum() {
  return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHasher::PasswordHasher(PasswordCost cost, int workers)
    : m_cost(cost), m_pool(std::in_place, static_cast<std::size_t>(workers < 1 ? 1 : workers)) {
  ensure_sodium();
}

PasswordHasher::~PasswordHasher() { stop(); }

void PasswordHasher::stop() {
  if (!m_pool) {
    return;
  }
  m_pool->stop();
  m_pool->join();
  m_pool.reset();
}

std::string PasswordHasher::compute_hash(const std::string& password) const {
  std::array<char, crypto_pwhash_STRBYTES> encoded{};
  if (crypto_pwhash_str(encoded.data(), password.data(), password.size(), m_cost.operations,
                        m_cost.memory_bytes) != 0) {
    throw std::runtime_error("argon2id ran out of memory");
  }
  return encoded.data();
}

asio::awaitable<std::optional<std::string>> PasswordHasher::hash(std::string password) {
  const QueuePlace place(m_waiting);
  if (!place.admitted()) {
    co_return std::nullopt;
  }
  auto work = [this, password = std::move(password)]() -> asio::awaitable<std::string> {
    co_return compute_hash(password);
  };
  std::string encoded = co_await asio::co_spawn(*m_pool, std::move(work), asio::use_awaitable);
  co_return encoded;
}

asio::awaitable<std::optional<bool>> PasswordHasher::verify(std::string encoded,
                                                            std::string password) {
  const QueuePlace place(m_waiting);
  if (!place.admitted()) {
    co_return std::nullopt;
  }
  auto work = [encoded = std::move(encoded),
               password = std::move(password)]() -> asio::awaitable<bool> {
    co_return crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
  };
  const bool matches = co_await asio::co_spawn(*m_pool, std::move(work), asio::use_awaitable);
  co_return matches;
}

} // namespace zelvane::server
