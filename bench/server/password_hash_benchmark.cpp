// The ceiling of sign-up and login: argon2id at the players' cost on the server's hash workers.
// Each iteration puts a burst of hashes (or verifications) on the pool and waits for them all,
// so that items_per_second is what the workers can do at most, with no HTTP and no storage.

#include "server/security/password_hasher.hpp"
#include "server/server.hpp"

#include <benchmark/benchmark.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>

namespace zelvane::server {
namespace {

// The server's own number of hash workers (ServerConfig::hash_workers).
const int k_server_workers = ServerConfig{}.hash_workers;
constexpr int k_burst = 8;
constexpr std::string_view k_password = "correct horse battery staple";

template <class Start> void run_all(int count, Start&& start) {
  boost::asio::io_context io;
  for (int i = 0; i < count; ++i) {
    boost::asio::co_spawn(io, start(), boost::asio::detached);
  }
  io.run();
}

void argon2id_hash(benchmark::State& state) {
  PasswordHasher hasher(PasswordCost::interactive(), static_cast<int>(state.range(0)));
  for ([[maybe_unused]] auto _ : state) {
    run_all(k_burst, [&] { return hasher.hash(std::string(k_password)); });
  }
  state.SetItemsProcessed(state.iterations() * k_burst);
}

void argon2id_verify(benchmark::State& state) {
  PasswordHasher hasher(PasswordCost::interactive(), static_cast<int>(state.range(0)));
  std::string encoded;
  run_all(1, [&]() -> boost::asio::awaitable<void> {
    encoded = (co_await hasher.hash(std::string(k_password))).value_or("");
  });
  for ([[maybe_unused]] auto _ : state) {
    run_all(k_burst, [&] { return hasher.verify(encoded, std::string(k_password)); });
  }
  state.SetItemsProcessed(state.iterations() * k_burst);
}

BENCHMARK(argon2id_hash)
    ->Arg(1)
    ->Arg(k_server_workers)
    ->MinTime(3.0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(argon2id_verify)
    ->Arg(1)
    ->Arg(k_server_workers)
    ->MinTime(3.0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelvane::server
