#include "store_test.hpp"

#include "server/rules/money.hpp"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

namespace zelvane::server::testing {
namespace {

struct Snapshot {
  Account alice;
  bool alice_token = false;
  std::size_t alice_cards = 0;
  bool carl_exists = false;
};

TEST_P(Store, ARolledBackTransactionLeavesNothing) {
  const auto alice = create("alice");
  storage().session()->add_token(alice, token_of(1));
  const auto snapshot = [&] {
    const auto session = storage().session();
    return Snapshot{*session->account_by_id(alice),
                    session->account_by_token(token_of(1)).has_value(),
                    session->cards(alice, "001").size(), session->name_taken("carl")};
  };
  const Snapshot before = snapshot();

  {
    const auto session = storage().session();
    session->begin_write();
    Account changed = *session->account_by_id(alice);
    changed.money = 5;
    changed.level = 9;
    session->save_progress(changed);
    session->add_cards(alice, std::vector<CardKey>{{"001", 9999}});
    session->revoke_tokens(alice);
    const auto carl = session->create_account(starting_account("carl", false), "");
    ASSERT_TRUE(carl.has_value());
    session->add_token(*carl, token_of(2));
    session->rollback();
  }

  const Snapshot after = snapshot();
  EXPECT_EQ(fields_of(after.alice), fields_of(before.alice));
  EXPECT_TRUE(after.alice_token);
  EXPECT_EQ(after.alice_cards, 0U);
  EXPECT_FALSE(after.carl_exists);
  EXPECT_FALSE(storage().session()->account_by_token(token_of(2)).has_value());
}

TEST_P(Store, AWriteTransactionLeftByAnExceptionRollsBack) {
  const auto alice = create("alice");
  try {
    const auto session = storage().session();
    WriteTransaction transaction(*session);
    Account changed = *session->account_by_id(alice);
    changed.money = 1;
    session->save_progress(changed);
    throw std::runtime_error("refused half-way");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(account(alice).money, 300);

  // The session that held the transaction serves the next request.
  const auto session = storage().session();
  WriteTransaction transaction(*session);
  Account changed = *session->account_by_id(alice);
  changed.money = 2;
  session->save_progress(changed);
  transaction.commit();
  EXPECT_EQ(account(alice).money, 2);
}

TEST_P(Store, OthersSeeAWriteOnlyOnceItIsCommitted) {
  const auto alice = create("alice");
  const auto writer = storage().session();
  writer->begin_write();
  Account changed = *writer->account_by_id(alice);
  changed.money = 777;
  writer->save_progress(changed);
  writer->add_cards(alice, std::vector<CardKey>{{"001", 9990}});

  EXPECT_EQ(account(alice).money, 300);
  EXPECT_TRUE(storage().session()->cards(alice, "001").empty());
  writer->commit();
  EXPECT_EQ(account(alice).money, 777);
  EXPECT_EQ(storage().session()->cards(alice, "001").size(), 1U);
}

// Each write reads the money and writes it back one higher, as an opening does: were two writes
// on one account to overlap, one of them would be lost.
TEST_P(Store, ConcurrentWritesOnOneAccountTakeTurns) {
  const auto alice = create("alice");
  storage().session()->add_token(alice, token_of(1));
  constexpr int k_threads = 8;
  constexpr int k_writes = 25;
  std::vector<std::thread> threads;
  threads.reserve(k_threads);
  for (int t = 0; t < k_threads; ++t) {
    // Half the threads find the account by its token, half by its id, as the routes do.
    threads.emplace_back([this, t, alice] {
      for (int i = 0; i < k_writes; ++i) {
        const auto session = storage().session();
        WriteTransaction transaction(*session);
        auto account =
            t % 2 == 0 ? session->account_by_token(token_of(1)) : session->account_by_id(alice);
        ASSERT_TRUE(account.has_value());
        account->money += 1;
        session->save_progress(*account);
        session->add_cards(alice, std::vector<CardKey>{{"001", 9990}});
        transaction.commit();
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(account(alice).money, 300 + k_threads * k_writes);
  const auto cards = storage().session()->cards(alice, "001");
  ASSERT_EQ(cards.size(), 1U);
  EXPECT_EQ(cards[0].count, k_threads * k_writes);
}

// As a bulk load does: many accounts in one transaction.
TEST_P(Store, ManyAccountsCreatedInOneTransactionAllLand) {
  constexpr int k_accounts = 2'000;
  {
    const auto session = storage().session();
    WriteTransaction transaction(*session);
    for (int i = 0; i < k_accounts; ++i) {
      auto account = starting_account("p" + std::to_string(i), false);
      account.money = i;
      ASSERT_TRUE(session->create_account(account, "").has_value()) << i;
    }
    transaction.commit();
  }
  const auto session = storage().session();
  const auto top = session->leaderboard(LeaderboardMode::money, 2);
  ASSERT_EQ(top.size(), 2U);
  EXPECT_EQ(top[0].name, "p" + std::to_string(k_accounts - 1));
  EXPECT_EQ(top[1].value, k_accounts - 2);
  const auto last = session->credentials_by_name("p0");
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(session->rank_of(*session->account_by_id(last->id), LeaderboardMode::money),
            k_accounts);
}

// A guest takes a free name while a sign-up creates the same name: one of them has it, and the
// other finds it taken instead of failing.
TEST_P(Store, AGuestTakingANameAndASignUpCreatingItDoNotBothGetIt) {
  const auto guest =
      storage().session()->create_account(starting_account("Guest000000001", true), "");
  ASSERT_TRUE(guest.has_value());

  const auto renaming = storage().session();
  renaming->begin_write();
  ASSERT_FALSE(renaming->credentials_by_name("zed").has_value());
  std::optional<std::int64_t> created;
  std::jthread sign_up([&] {
    created = storage().session()->create_account(starting_account("Zed", false), "other");
  });
  // The sign-up reaches the store while the rename is still between its check and its write.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  renaming->register_guest(*guest, "zed", "zed-hash");
  renaming->commit();
  sign_up.join();

  EXPECT_FALSE(created.has_value());
  EXPECT_EQ(storage().session()->credentials_by_name("ZED")->id, *guest);
}

} // namespace
} // namespace zelvane::server::testing
