/*
 * Stores openings as text lines through a session and reads them back per account. The last
 * argument of add_opening is how many openings the account may keep; adding beyond it drops the
 * oldest. Deleting the account takes its openings along.
 */
#include "store_test.hpp"

#include <string>
#include <vector>

namespace zelvane::server::testing {
namespace {

TEST_P(Store, OpeningsAreKeptOldestFirstPerAccount) {
  const auto alice = create("alice");
  const auto ben = create("ben");
  const auto session = storage().session();
  session->add_opening(alice, 1, "003 0 0 8 -", 100);
  // Ben's opening falls between Alice's two, so a read that mixed accounts would show it.
  session->add_opening(ben, 1, "001 0 0 4 -", 100);
  session->add_opening(alice, 2, "999 0 0 35 7*10001|", 100);

  EXPECT_EQ(session->openings(alice),
            (std::vector<std::string>{"003 0 0 8 -", "999 0 0 35 7*10001|"}));
  EXPECT_EQ(session->openings(ben), (std::vector<std::string>{"001 0 0 4 -"}));
  EXPECT_TRUE(session->openings(create("chloe")).empty());
}

TEST_P(Store, OnlyTheNewestOpeningsStay) {
  const auto alice = create("alice");
  const auto ben = create("ben");
  const auto session = storage().session();
  session->add_opening(ben, 1, "001 0 0 1 -", 3);
  // With a limit of 3, adding 1 to 7 leaves 5, 6 and 7. Ben's single opening is older than all of
  // them, so a limit counted across accounts would have dropped it.
  for (int i = 1; i <= 7; ++i) {
    session->add_opening(alice, i, "001 0 0 " + std::to_string(i) + " -", 3);
  }
  EXPECT_EQ(session->openings(alice),
            (std::vector<std::string>{"001 0 0 5 -", "001 0 0 6 -", "001 0 0 7 -"}));
  // Another account's openings do not count against these.
  EXPECT_EQ(session->openings(ben), (std::vector<std::string>{"001 0 0 1 -"}));
}

TEST_P(Store, OpeningsGoWithTheirAccount) {
  const auto alice = create("alice");
  const auto session = storage().session();
  session->add_opening(alice, 1, "001 0 0 4 -", 100);
  session->delete_account(alice);
  EXPECT_TRUE(session->openings(alice).empty());
}

} // namespace
} // namespace zelvane::server::testing
