/*
 * Checks how a store resolves token hashes to accounts. An account can hold several at once,
 * revoking drops those of that account alone, and a lookup compares the hash to its last byte.
 * Each test makes its calls on one session.
 */
#include "store_test.hpp"

namespace zelvane::server::testing {
namespace {

TEST_P(Store, EveryTokenOfAnAccountNamesItUntilRevoked) {
  const auto alice = create("alice");
  const auto ben = create("ben");
  const auto session = storage().session();
  session->add_token(alice, token_of(1));
  session->add_token(alice, token_of(2));
  session->add_token(ben, token_of(3));

  EXPECT_EQ(session->account_by_token(token_of(1))->id, alice);
  EXPECT_EQ(session->account_by_token(token_of(2))->name, "alice");
  EXPECT_EQ(session->account_by_token(token_of(3))->id, ben);

  session->revoke_tokens(alice);
  EXPECT_FALSE(session->account_by_token(token_of(1)).has_value());
  EXPECT_FALSE(session->account_by_token(token_of(2)).has_value());
  EXPECT_EQ(session->account_by_token(token_of(3))->id, ben);
  EXPECT_TRUE(session->account_by_id(alice).has_value()) << "revoking keeps the account";
}

TEST_P(Store, TokensDifferingInOneByteAreTwoTokens) {
  const auto alice = create("alice");
  const auto session = storage().session();
  TokenHash zero_end = token_of(0x5a);
  // The three hashes share their leading bytes and end in 0x00, 0x01 and 0x5a. Only the first is
  // stored, so a store that dropped or ignored the closing zero would find an account for the
  // others too.
  zero_end.back() = 0;
  session->add_token(alice, zero_end);
  TokenHash other = zero_end;
  other.back() = 1;
  EXPECT_EQ(session->account_by_token(zero_end)->id, alice);
  EXPECT_FALSE(session->account_by_token(other).has_value());
  EXPECT_FALSE(session->account_by_token(token_of(0x5a)).has_value());
}

} // namespace
} // namespace zelvane::server::testing
