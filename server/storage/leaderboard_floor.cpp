/*
 * Keeps each leaderboard's floor where a bounded number of accounts lies at or above it. The
 * keeper's thread runs a round over both orders, each through a storage session of its own, then
 * sleeps until the interval passes or the destructor wakes it. A failed move is logged and left to
 * the next round.
 */
#include "server/storage/leaderboard_floor.hpp"

#include "platform/core/log.hpp"

#include <exception>
#include <string>

namespace zelvane::server {

std::optional<std::int64_t> follow_leaderboard(StorageSession& session, LeaderboardMode mode,
                                               const LeaderboardFloorPolicy& policy) {
  const auto floor = session.leaderboard_floor(mode);
  // One account beyond `most` settles the question: with the defaults, 16001 means too many.
  const auto counted = session.accounts_from(mode, floor, policy.most + 1);
  const bool too_many = counted > policy.most;
  // Without a floor there is nothing to lower, however few accounts exist.
  const bool too_few = floor.has_value() && counted < policy.fewest;
  if (!too_many && !too_few) {
    return floor;
  }
  // With too few accounts for the target place, the index holds them all.
  const auto moved = session.first_key_at(mode, policy.target);
  if (moved == floor) {
    return floor;
  }
  session.move_leaderboard_floor(mode, floor, moved);
  return session.leaderboard_floor(mode);
}

// The thread is the last member, so the mutex and flag that run() uses exist before it starts.
LeaderboardKeeper::LeaderboardKeeper(Storage& storage, std::chrono::milliseconds interval)
    : m_storage(storage), m_interval(interval), m_thread([this] { run(); }) {}

LeaderboardKeeper::~LeaderboardKeeper() {
  {
    const std::scoped_lock lock(m_mutex);
    m_stopping = true;
  }
  m_stop.notify_one();
  m_thread.join();
}

void LeaderboardKeeper::run() {
  std::unique_lock lock(m_mutex);
  while (!m_stopping) {
    // Released during the storage work, so that the destructor can set the flag meanwhile; its
    // join still waits for the round to finish.
    lock.unlock();
    for (const auto mode : {LeaderboardMode::money, LeaderboardMode::level}) {
      try {
        follow_leaderboard(*m_storage.session(), mode);
      } catch (const std::exception& failure) {
        // The answers stay exact with the floor where it is; the next round tries again.
        log().warning(std::string("moving a leaderboard floor failed: ") + failure.what());
      }
    }
    lock.lock();
    m_stop.wait_for(lock, m_interval, [this] { return m_stopping; });
  }
}

} // namespace zelvane::server
