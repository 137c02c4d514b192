#pragma once

#include "server/storage/storage.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zelvane::server::bench {

struct LoadPlan {
  std::int64_t players = 1'000'000;
  // Registered accounts, spread evenly over the whole load, whose tokens the load scripts use.
  std::int64_t sample = 1000;
  // Accounts per transaction.
  std::int64_t batch = 20'000;
  // Sessions that write batches side by side. A SQLite store takes one writer at a time, so
  // more only help PostgreSQL, whose inserts wait on a round trip each.
  int writers = 1;
  std::uint64_t seed = 1;
  // The argon2id hash of the one password every registered bench account has.
  std::string password_hash;
};

// A sample account as the load scripts use it.
struct BenchAccount {
  std::string name;
  std::string token;
};

// Called after every committed batch with the number of players stored so far.
using LoadProgress = std::function<void(std::int64_t stored)>;

// Fills the store with `plan.players` accounts, each with one token, through the store's own
// sessions in transactions of `plan.batch` accounts. Three in ten are guests. The sample
// accounts get at least k_sample_money, so that a run of openings never runs them dry.
// `progress` is called by one writer at a time. Returns the sample accounts, in the order of
// the load, with their plain tokens.
std::vector<BenchAccount> bulk_load(Storage& storage, const LoadPlan& plan,
                                    const LoadProgress& progress);

inline constexpr std::int64_t k_sample_money = 10'000;

} // namespace zelvane::server::bench
