/*
 * Checks a queue that carries functions from other threads to the one that calls deliver(). A
 * ticket counts as work in flight until it posts or is destroyed; a posted function then waits
 * until deliver() runs it, and the queue is idle only when neither is left.
 */
#include "platform/core/log.hpp"
#include "platform/tasks/main_thread_queue.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace zelvane {
namespace {

using namespace std::chrono_literals;

TEST(MainThreadQueue, WorkStaysInFlightUntilItsTicketPosts) {
  MainThreadQueue queue;
  EXPECT_TRUE(queue.idle());
  auto ticket = queue.begin_work();
  EXPECT_FALSE(queue.idle());
  EXPECT_EQ(queue.in_flight(), 1U);
  EXPECT_FALSE(queue.wait_for_delivery(10ms));

  std::vector<int> delivered;
  std::thread worker(
      [&ticket, &delivered] { ticket.post([&delivered] { delivered.push_back(1); }); });
  EXPECT_TRUE(queue.wait_for_delivery(5s));
  worker.join();
  // The post has ended the work but its function has not run yet, so in_flight() is 0 while idle()
  // is still false.
  EXPECT_EQ(queue.in_flight(), 0U);
  EXPECT_FALSE(queue.idle());
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(queue.deliver(), 1U);
  EXPECT_EQ(delivered, std::vector<int>{1});
  EXPECT_TRUE(queue.idle());
}

TEST(MainThreadQueue, ADroppedTicketEndsItsWork) {
  MainThreadQueue queue;
  {
    auto ticket = queue.begin_work();
    // The moved-from ticket must not end the work; only the destruction of moved does.
    auto moved = std::move(ticket);
    EXPECT_EQ(queue.in_flight(), 1U);
  }
  EXPECT_TRUE(queue.idle());
  // With no work left to wait for, the answer is true and not a timeout.
  EXPECT_TRUE(queue.wait_for_delivery(10ms));
}

TEST(MainThreadQueue, DeliveriesRunInOrderAndAFailingOneIsLogged) {
  const auto lines = std::make_shared<MemoryLogSink>();
  log().add_sink(lines);
  MainThreadQueue queue;
  std::vector<int> delivered;
  queue.post([&delivered] { delivered.push_back(1); });
  queue.post([] { throw std::runtime_error("bad answer"); });
  queue.post([&delivered] { delivered.push_back(3); });
  // The count includes the function that threw.
  EXPECT_EQ(queue.deliver(), 3U);
  log().remove_sink(lines);
  EXPECT_EQ(delivered, (std::vector<int>{1, 3}));
  const auto written = lines->take();
  ASSERT_EQ(written.size(), 1U);
  EXPECT_EQ(written[0].level, LogLevel::error);
  EXPECT_NE(written[0].text.find("bad answer"), std::string::npos);
}

} // namespace
} // namespace zelvane
