#pragma once

#include "server/storage/storage.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace zelvane::server {

// Where the floor of a leaderboard index sits (see StorageSession::leaderboard): low enough
// that the first `places` accounts stay above it while the board moves between two checks,
// high enough that few accounts are in the index. Counts are of the accounts at or above it.
// The defaults are for the 1000 rows the server's leaderboard reads.
struct LeaderboardFloorPolicy {
  // Fewer than this, and the floor is lowered.
  std::int64_t fewest = 2000;
  // More than this, and it is raised; an index that holds every account is given a floor once
  // more than this many accounts exist.
  std::int64_t most = 16'000;
  // A floor that moves goes to the first key of this place, so that the index holds about this
  // many accounts (more where many tie on that key).
  std::int64_t target = 4000;
};

// Checks the order's floor against `policy` and moves it when it has left the policy's range.
// Answers the floor as it leaves it.
std::optional<std::int64_t> follow_leaderboard(StorageSession& session, LeaderboardMode mode,
                                               const LeaderboardFloorPolicy& policy = {});

// Follows the board on a thread of its own: both orders at once when it starts (a store loaded
// while no server ran may have outgrown its floors), then every `interval`.
class LeaderboardKeeper {
public:
  static constexpr std::chrono::seconds k_interval{10};

  explicit LeaderboardKeeper(Storage& storage, std::chrono::milliseconds interval = k_interval);
  LeaderboardKeeper(const LeaderboardKeeper&) = delete;
  LeaderboardKeeper& operator=(const LeaderboardKeeper&) = delete;
  LeaderboardKeeper(LeaderboardKeeper&&) = delete;
  LeaderboardKeeper& operator=(LeaderboardKeeper&&) = delete;
  ~LeaderboardKeeper();

private:
  void run();

  Storage& m_storage;
  std::chrono::milliseconds m_interval;
  std::mutex m_mutex;
  std::condition_variable m_stop;
  bool m_stopping = false;
  std::thread m_thread;
};

} // namespace zelvane::server
