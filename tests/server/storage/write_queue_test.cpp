#include "store_test.hpp"

#include "server/rules/money.hpp"
#include "server/storage/write_queue.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include <future>
#include <stdexcept>
#include <vector>

namespace zelvane::server::testing {
namespace {

namespace asio = boost::asio;

// What one queued change ended with, as its request sees it.
enum class Ending { pending, written, failed };

// Sends changes through a write queue from one io_context, as the server's request threads do:
// every change is queued before the first batch is released, so that they share batches.
class Writes {
public:
  explicit Writes(Storage& storage, int lanes = 1) : m_queue(storage, lanes) {}

  // A change that holds the lane until release(), so that what is sent meanwhile queues up.
  void hold_lane(std::size_t key) {
    send(key, [this](StorageSession&) {
      m_released.get_future().wait();
      return true;
    });
  }
  void release() { m_released.set_value(); }

  // The index of the change, to read its ending after run().
  std::size_t send(std::size_t key, WriteQueue::Change change) {
    const std::size_t index = m_endings.size();
    m_endings.push_back(Ending::pending);
    asio::co_spawn(m_io, m_queue.write(key, std::move(change)),
                   [this, index](const std::exception_ptr& failure) {
                     m_endings[index] = failure ? Ending::failed : Ending::written;
                   });
    m_io.poll();
    return index;
  }

  void run() {
    m_io.restart();
    m_io.run();
  }
  Ending ending(std::size_t index) const { return m_endings.at(index); }

private:
  asio::io_context m_io;
  WriteQueue m_queue;
  std::promise<void> m_released;
  std::vector<Ending> m_endings;
};

void set_money(StorageSession& session, std::int64_t id, std::int64_t money) {
  Account account = *session.account_by_id(id);
  account.money = money;
  session.save_progress(account);
}

TEST_P(Store, AQueuedRefusalOrFailureUndoesOnlyItsOwnChange) {
  const auto alice = create("alice");
  const auto bob = create("bob");
  const auto carl = create("carl");
  Writes writes(storage());
  writes.hold_lane(0);
  const auto kept = writes.send(0, [&](StorageSession& session) {
    set_money(session, alice, 111);
    session.add_cards(alice, std::vector<CardKey>{{"001", 5}});
    return true;
  });
  const auto refused = writes.send(0, [&](StorageSession& session) {
    set_money(session, bob, 222);
    session.add_cards(bob, std::vector<CardKey>{{"002", 6}});
    return false;
  });
  const auto failed = writes.send(0, [&](StorageSession& session) -> bool {
    set_money(session, carl, 333);
    throw std::runtime_error("the rule failed");
  });
  // A write the store itself refuses (cards of no account), which a store may report only
  // when the change is released.
  const auto store_refused = writes.send(0, [&](StorageSession& session) {
    set_money(session, carl, 444);
    session.add_cards(carl + bob + alice, std::vector<CardKey>{{"003", 7}});
    return true;
  });
  const auto after = writes.send(0, [&](StorageSession& session) {
    set_money(session, carl, session.account_by_id(carl)->money + 1);
    return true;
  });
  writes.release();
  writes.run();

  EXPECT_EQ(writes.ending(kept), Ending::written);
  EXPECT_EQ(writes.ending(refused), Ending::written);
  EXPECT_EQ(writes.ending(failed), Ending::failed);
  EXPECT_EQ(writes.ending(store_refused), Ending::failed);
  EXPECT_EQ(writes.ending(after), Ending::written);
  const auto start = starting_account("x", false).money;
  EXPECT_EQ(account(alice).money, 111);
  EXPECT_EQ(storage().session()->cards(alice, "001").size(), 1U);
  EXPECT_EQ(account(bob).money, start);
  EXPECT_TRUE(storage().session()->cards(bob, "002").empty());
  EXPECT_EQ(account(carl).money, start + 1);
}

TEST_P(Store, OneKeysChangesAreWrittenInTheOrderSent) {
  const auto alice = create("alice");
  Writes writes(storage(), 4);
  writes.hold_lane(7);
  std::vector<std::int64_t> seen;
  constexpr int k_changes = 40;
  for (int i = 1; i <= k_changes; ++i) {
    writes.send(7, [&, i](StorageSession& session) {
      seen.push_back(session.account_by_id(alice)->money);
      set_money(session, alice, i);
      return true;
    });
  }
  writes.release();
  writes.run();

  ASSERT_EQ(seen.size(), static_cast<std::size_t>(k_changes));
  for (int i = 1; i < k_changes; ++i) {
    EXPECT_EQ(seen.at(static_cast<std::size_t>(i)), i);
  }
  EXPECT_EQ(account(alice).money, k_changes);
}

} // namespace
} // namespace zelvane::server::testing
