#include "fuzz_backend.hpp"

#include "server/rules/money.hpp"
#include "server/security/password_hasher.hpp"
#include "server/security/tokens.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include <exception>
#include <limits>
#include <optional>

namespace zelvane::server::fuzzing {

namespace {

constexpr std::uint64_t k_seed = 7;
constexpr std::int64_t k_player_money = 6'000;
constexpr int k_player_level = 100;
constexpr int k_every_account = std::numeric_limits<int>::max();

// The hash workers are threads: one pool for the whole run, at the lowest cost.
PasswordHasher& shared_hasher() {
  static PasswordHasher hasher(PasswordCost::test_minimum(), 1);
  return hasher;
}

Storage& shared_store() {
  static sqlite::SqliteStorage storage(":memory:");
  return storage;
}

// The lane is a thread too: one for the whole run, like the store it writes to.
WriteQueue& shared_writes() {
  static WriteQueue writes(shared_store(), 1);
  return writes;
}

const Stock& shared_stock() {
  static const Stock stock = Stock::built_in();
  return stock;
}

Clock fixed_clock() {
  return [] { return std::chrono::system_clock::time_point(std::chrono::hours(474'000)); };
}

// Deletes every account (their tokens and cards go with them) and the failed logins, and adds
// the player. The leaderboard lists every account, so it names them all. An input sends a few
// dozen requests at most, fewer than one sweep of failed logins takes, so one sweep that finds
// every record expired takes them all.
void start_afresh(Storage& storage) {
  const auto session = storage.session();
  session->forget_expired_login_failures(std::numeric_limits<std::int64_t>::max(), 0);
  WriteTransaction transaction(*session);
  for (const auto& row : session->leaderboard(LeaderboardMode::money, k_every_account)) {
    session->delete_account(session->credentials_by_name(row.name).value().id);
  }
  Account account = starting_account(std::string(k_player_name), false);
  account.money = k_player_money;
  account.level = k_player_level;
  const auto id = session->create_account(account, "");
  session->add_token(id.value(), token_hash(k_player_token).value());
  transaction.commit();
}

} // namespace

FuzzBackend::FuzzBackend()
    : m_storage(shared_store()), m_random(std::make_unique<SeededRandom>(k_seed)),
      m_lockout(m_storage, shared_writes(), fixed_clock()), m_rates{RateLimiter({}, fixed_clock()),
                                                                    RateLimiter({}, fixed_clock())},
      m_health(m_storage, shared_writes()), m_backend{m_storage,
                                                      shared_writes(),
                                                      m_tokens,
                                                      shared_hasher(),
                                                      m_lockout,
                                                      m_rates,
                                                      m_pictures,
                                                      shared_stock(),
                                                      m_random,
                                                      m_metrics,
                                                      m_health,
                                                      fixed_clock(),
                                                      "http://127.0.0.1:8080"},
      m_router(m_backend) {
  start_afresh(m_storage);
}

RoutedAnswer FuzzBackend::answer(const Request& request) {
  boost::asio::io_context io;
  std::optional<RoutedAnswer> answered;
  boost::asio::co_spawn(io, m_router.handle(request),
                        [&](const std::exception_ptr& failure, RoutedAnswer routed) {
                          if (failure) {
                            std::rethrow_exception(failure);
                          }
                          answered = std::move(routed);
                        });
  io.run();
  return answered.value();
}

bool acceptable_status(unsigned status) { return (status >= 200 && status < 500) || status == 503; }

} // namespace zelvane::server::fuzzing
