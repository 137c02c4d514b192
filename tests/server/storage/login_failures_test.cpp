/*
 * Drives the login-failure records of a storage session through recording, reading, clearing and
 * sweeping, on the store the test parameter selects. Times are passed in as plain numbers, so no
 * clock is involved and the edges of a window can be hit to the second. A record is a count and
 * the time of the first failure in its window; recording returns it, and a later read must agree.
 */
#include "store_test.hpp"

#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace zelvane::server::testing {
namespace {

constexpr std::int64_t k_start = 1'700'000'000;
constexpr std::int64_t k_window = 900;

// A name without a record gives false here, so callers need no has_value check first.
bool same(const std::optional<LoginFailures>& found, int failures, std::int64_t first_failure) {
  return found.has_value() && found->failures == failures && found->first_failure == first_failure;
}

TEST_P(Store, FailuresOfANameCountOnWithinTheWindow) {
  const auto session = storage().session();
  EXPECT_FALSE(session->login_failures("alice").has_value());
  const auto first = session->record_login_failure("alice", k_start, k_window);
  EXPECT_EQ(first.failures, 1);
  EXPECT_EQ(first.first_failure, k_start);
  const auto second = session->record_login_failure("alice", k_start + 300, k_window);
  EXPECT_EQ(second.failures, 2);
  EXPECT_EQ(second.first_failure, k_start);
  EXPECT_TRUE(same(session->login_failures("alice"), 2, k_start));
  EXPECT_FALSE(session->login_failures("bob").has_value());
}

// When the next failure comes, measured from the first of the window.
struct Later {
  std::int64_t after;
  int failures;
  std::int64_t first_failure;
};

TEST_P(Store, AFailureOnceTheWindowHasPassedStartsItAgain) {
  // Three failures at k_start come before the one measured. At 899 seconds it is the fourth of the
  // same window; at exactly 900 the window is over, so the count restarts at 1 and first_failure
  // moves to the new time.
  const std::vector<Later> cases{
      {k_window - 1, 4, k_start},
      {k_window, 1, k_start + k_window},
      {10 * k_window, 1, k_start + 10 * k_window},
  };
  const auto session = storage().session();
  for (const auto& later : cases) {
    // A key per case ("p899", "p900", "p9000") keeps one case's count out of the next, as all
    // share a session.
    const std::string key = "p" + std::to_string(later.after);
    for (int i = 0; i < 3; ++i) {
      session->record_login_failure(key, k_start, k_window);
    }
    const auto recorded = session->record_login_failure(key, k_start + later.after, k_window);
    EXPECT_EQ(recorded.failures, later.failures) << later.after;
    EXPECT_EQ(recorded.first_failure, later.first_failure) << later.after;
    EXPECT_TRUE(same(session->login_failures(key), later.failures, later.first_failure));
  }
}

TEST_P(Store, ClearingForgetsOneNameOnly) {
  const auto session = storage().session();
  session->record_login_failure("alice", k_start, k_window);
  session->record_login_failure("bob", k_start, k_window);
  session->clear_login_failures("alice");
  // Clearing a name that has no record is allowed and leaves the others alone.
  session->clear_login_failures("nobody");
  EXPECT_FALSE(session->login_failures("alice").has_value());
  EXPECT_TRUE(same(session->login_failures("bob"), 1, k_start));
  EXPECT_EQ(session->record_login_failure("alice", k_start + 1, k_window).failures, 1);
}

// Twice a batch of expired records, and one whose window is still open: a sweep takes one
// batch, the oldest first, and never the open one.
TEST_P(Store, ExpiredRecordsAreSweptABatchAtATime) {
  const std::int64_t batch = k_expired_login_failures_per_sweep;
  const auto session = storage().session();
  {
    WriteTransaction transaction(*session);
    for (std::int64_t i = 0; i < 2 * batch; ++i) {
      session->record_login_failure("old" + std::to_string(i), k_start + i, k_window);
    }
    session->record_login_failure("open", k_start + 2 * batch, k_window);
    transaction.commit();
  }
  // The youngest "old" record began at k_start + 2 * batch - 1, so it is exactly 900 seconds old
  // and expired; "open" began one second later, is 899 old and must stay.
  const auto now = k_start + 2 * batch + k_window - 1;
  // Lists the surviving "old" indices in ascending order. Index i began at k_start + i, so the
  // front is the oldest survivor.
  const auto kept = [&] {
    std::vector<std::int64_t> left;
    for (std::int64_t i = 0; i < 2 * batch; ++i) {
      if (session->login_failures("old" + std::to_string(i)).has_value()) {
        left.push_back(i);
      }
    }
    return left;
  };

  session->forget_expired_login_failures(now, k_window);
  const auto after_one = kept();
  ASSERT_EQ(after_one.size(), static_cast<std::size_t>(batch));
  // With batch survivors and the lowest at index batch, precisely the older half has gone.
  EXPECT_EQ(after_one.front(), batch);
  EXPECT_TRUE(session->login_failures("open").has_value());

  session->forget_expired_login_failures(now, k_window);
  EXPECT_TRUE(kept().empty());
  EXPECT_TRUE(same(session->login_failures("open"), 1, k_start + 2 * batch));
}

// Each thread counts failures on a session of its own, as requests of several servers do:
// none of them is lost.
TEST_P(Store, FailuresRecordedAtOnceAreAllCounted) {
  constexpr int k_threads = 8;
  constexpr int k_failures = 25;
  std::latch start(k_threads);
  {
    // The inner scope joins the threads when the vector is destroyed, so the read below sees
    // finished work.
    std::vector<std::jthread> threads;
    threads.reserve(k_threads);
    for (int t = 0; t < k_threads; ++t) {
      threads.emplace_back([&] {
        const auto session = storage().session();
        start.arrive_and_wait();
        for (int i = 0; i < k_failures; ++i) {
          session->record_login_failure("alice", k_start + i, k_window);
        }
      });
    }
  }
  const auto found = storage().session()->login_failures("alice");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->failures, k_threads * k_failures);
  // Every thread begins with i = 0, so whichever records first does so at k_start; the latest
  // time, k_start + 24, is still inside the window.
  EXPECT_EQ(found->first_failure, k_start);
}

} // namespace
} // namespace zelvane::server::testing
