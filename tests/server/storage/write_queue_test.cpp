#include "store_test.hpp"

#include "server/rules/money.hpp"
#include "server/storage/write_queue.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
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
  std::size_t send(std::size_t key, WriteQueue::Change change,
                   std::optional<std::int64_t> account = std::nullopt) {
    const std::size_t index = m_endings.size();
    m_endings.push_back(Ending::pending);
    asio::co_spawn(m_io, m_queue.write(key, std::move(change), account),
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

// With and without a failure of the store in the batch, which a store may see only at the end
// of the batch and then write the batch again change by change.
TEST_P(Store, AQueuedRefusalOrFailureUndoesOnlyItsOwnChange) {
  for (const bool store_refuses : {false, true}) {
    SCOPED_TRACE(store_refuses ? "with a write the store refuses" : "without");
    const std::string round = store_refuses ? "2" : "1";
    const auto alice = create("alice" + round);
    const auto bob = create("bob" + round);
    const auto carl = create("carl" + round);
    bool refused_saw_its_cards = false;
    Writes writes(storage());
    writes.hold_lane(0);
    const auto kept = writes.send(
        0,
        [&](StorageSession& session) {
          set_money(session, alice, 111);
          session.add_cards(alice, std::vector<CardKey>{{"001", 5}});
          return true;
        },
        alice);
    const auto refused = writes.send(
        0,
        [&](StorageSession& session) {
          set_money(session, bob, 222);
          session.add_cards(bob, std::vector<CardKey>{{"002", 6}});
          // Read after its writes, before it refuses: it sees them, and they are undone.
          refused_saw_its_cards = session.cards(bob, "002").size() == 1;
          return false;
        },
        bob);
    const auto failed = writes.send(
        0,
        [&](StorageSession& session) -> bool {
          set_money(session, carl, 333);
          throw std::runtime_error("the rule failed");
        },
        carl);
    // A write the store itself refuses (cards of no account), which a store may report only
    // when the change is released.
    std::optional<std::size_t> store_refused;
    if (store_refuses) {
      store_refused = writes.send(
          0,
          [&](StorageSession& session) {
            set_money(session, carl, 444);
            session.add_cards(carl + bob + alice, std::vector<CardKey>{{"003", 7}});
            return true;
          },
          carl);
    }
    const auto after = writes.send(
        0,
        [&](StorageSession& session) {
          set_money(session, carl, session.account_by_id(carl)->money + 1);
          return true;
        },
        carl);
    writes.release();
    writes.run();

    EXPECT_EQ(writes.ending(kept), Ending::written);
    EXPECT_EQ(writes.ending(refused), Ending::written);
    EXPECT_TRUE(refused_saw_its_cards);
    EXPECT_EQ(writes.ending(failed), Ending::failed);
    if (store_refused) {
      EXPECT_EQ(writes.ending(*store_refused), Ending::failed);
    }
    EXPECT_EQ(writes.ending(after), Ending::written);
    const auto start = starting_account("x", false).money;
    EXPECT_EQ(account(alice).money, 111);
    EXPECT_EQ(storage().session()->cards(alice, "001").size(), 1U);
    EXPECT_EQ(account(bob).money, start);
    EXPECT_TRUE(storage().session()->cards(bob, "002").empty());
    EXPECT_EQ(account(carl).money, start + 1);
  }
}

// Each change names the account it will read (as openings do), so that a store may read the
// batch's accounts ahead; what an earlier change of the batch wrote to one of them is what a
// later change reads, whichever way it was written.
TEST_P(Store, AChangeReadsWhatAnEarlierChangeOfItsBatchWroteToItsAccount) {
  struct Case {
    const char* write;
    std::function<void(StorageSession&, const Account&)> change;
    std::function<void(const std::optional<Account>& read, const Account& before)> check;
  };
  const std::vector<Case> cases{
      {"progress",
       [](StorageSession& session, Account account) {
         account.money += 500;
         session.save_progress(account);
       },
       [](const auto& read, const Account& before) {
         ASSERT_TRUE(read);
         EXPECT_EQ(read->money, before.money + 500);
       }},
      {"revoked tokens",
       [](StorageSession& session, const Account& account) { session.revoke_tokens(account.id); },
       [](const auto& read, const Account& before) {
         ASSERT_TRUE(read);
         EXPECT_NE(read->token_stamp, before.token_stamp);
       }},
      {"registered guest",
       [](StorageSession& session, const Account& account) {
         session.register_guest(account.id, "registered", "hash");
       },
       [](const auto& read, const Account&) {
         ASSERT_TRUE(read);
         EXPECT_EQ(read->name, "registered");
       }},
      {"deleted account",
       [](StorageSession& session, const Account& account) { session.delete_account(account.id); },
       [](const auto& read, const Account&) { EXPECT_FALSE(read); }},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].write);
    const auto id = create("player" + std::to_string(i));
    const Account before = account(id);
    std::optional<Account> read;
    Writes writes(storage());
    writes.hold_lane(0);
    writes.send(
        0,
        [&](StorageSession& session) {
          cases[i].change(session, before);
          return true;
        },
        id);
    writes.send(
        0,
        [&](StorageSession& session) {
          read = session.account_by_id(id);
          return true;
        },
        id);
    writes.release();
    writes.run();
    cases[i].check(read, before);
  }
}

// More accounts than a store may read ahead in one statement, each named by its change.
TEST_P(Store, EveryChangeOfABatchOfManyAccountsReadsItsOwnAccount) {
  constexpr int k_players = 40;
  std::vector<std::int64_t> ids;
  ids.reserve(k_players);
  for (int i = 0; i < k_players; ++i) {
    ids.push_back(create("many" + std::to_string(i)));
  }
  Writes writes(storage());
  writes.hold_lane(0);
  std::vector<std::string> seen(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    writes.send(
        0,
        [&, i](StorageSession& session) {
          seen[i] = session.account_by_id(ids[i])->name;
          set_money(session, ids[i], static_cast<std::int64_t>(i) + 1);
          return true;
        },
        ids[i]);
  }
  writes.release();
  writes.run();

  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(seen[i], "many" + std::to_string(i));
    EXPECT_EQ(account(ids[i]).money, static_cast<std::int64_t>(i) + 1);
  }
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
