/*
 * Checks that the cache calls the maker for a name it does not hold, serves the kept bytes
 * afterwards, and gives racing threads one common answer. The makers record or vary their calls,
 * which makes it visible whether an answer was made or remembered.
 */
#include "server/art/picture_cache.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace zelvane::art {
namespace {

TEST(PictureCacheTest, APictureIsMadeOnceAndThenServedFromMemory) {
  PictureCache cache;
  int made = 0;
  const auto make = [&made]() -> std::optional<std::string> {
    // The bytes are the same on each call, so this counter is what tells a new picture from a kept
    // one.
    ++made;
    return "bytes";
  };
  EXPECT_EQ(cache.get("a", make), "bytes");
  EXPECT_EQ(cache.get("a", make), "bytes");
  EXPECT_EQ(made, 1);
  EXPECT_EQ(cache.get("b", make), "bytes");
  EXPECT_EQ(made, 2);
}

TEST(PictureCacheTest, AFailedPictureIsTriedAgainNextTime) {
  PictureCache cache;
  bool fail = true;
  const auto make = [&fail]() -> std::optional<std::string> {
    if (fail) {
      return std::nullopt;
    }
    return "late";
  };
  EXPECT_FALSE(cache.get("a", make).has_value());
  // A failure leaves no entry behind, so the next request reaches the maker again.
  EXPECT_EQ(cache.size(), 0U);
  fail = false;
  EXPECT_EQ(cache.get("a", make), "late");
}

TEST(PictureCacheTest, ThreadsRacingOnOneNameAllGetTheFirstPictureKept) {
  PictureCache cache;
  std::atomic<int> made{0};
  const auto make = [&made]() -> std::optional<std::string> {
    // Each call returns a different text. If several threads make a picture at once, their answers
    // can agree only when one result is kept and handed to all.
    return "picture " + std::to_string(made++);
  };
  std::vector<std::string> seen(8);
  std::vector<std::thread> threads;
  threads.reserve(seen.size());
  for (auto& answer : seen) {
    // Each thread writes to its own string, so the answers need no lock.
    threads.emplace_back([&] { answer = *cache.get("same", make); });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  for (const auto& answer : seen) {
    EXPECT_EQ(answer, seen.front());
  }
  EXPECT_EQ(cache.get("same", make), seen.front());
  EXPECT_EQ(cache.size(), 1U);
}

} // namespace
} // namespace zelvane::art
