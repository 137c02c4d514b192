/*
 * Checks names, tokens, query parsing and a login lockout that is built from a clock alone. Here
 * the caller reports each outcome itself through failed() or succeeded(), and retry_after() tells
 * how long the name stays locked. The tests move a local time point to pass through the lockout's
 * window.
 */
#include "server/http/query.hpp"
#include "server/security/login_lockout.hpp"
#include "server/security/names.hpp"
#include "server/security/tokens.hpp"

#include <gtest/gtest.h>

#include <set>

namespace zelvane::server::testing {
namespace {

TEST(AccountNames, OnlyOneToFifteenAsciiLettersAndDigits) {
  for (const char* name : {"a", "Z9", "abcdefghijklmno", "Guest123456789"}) {
    EXPECT_TRUE(valid_name(name)) << name;
  }
  // The empty name and the one of 16 letters lie just outside the allowed 1 to 15.
  for (const char* name : {"", "abcdefghijklmnop", "a b", "a_b", "é", "a'--", "a\n"}) {
    EXPECT_FALSE(valid_name(name)) << name;
  }
  EXPECT_TRUE(guest_name("Guest100000000"));
  EXPECT_FALSE(guest_name("Guest12345678"));
  EXPECT_FALSE(guest_name("guest123456789"));
  EXPECT_FALSE(guest_name("Guest12345678x"));
}

TEST(AccountTokens, AreRandomHexAndOnlyTokensHaveAHash) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const auto token = new_token();
    EXPECT_EQ(token.size(), 64U);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(seen.insert(token).second);
    EXPECT_TRUE(token_hash(token).has_value());
  }
  const auto token = new_token();
  EXPECT_EQ(token_hash(token), token_hash(token));
  EXPECT_NE(token_hash(token), token_hash(new_token()));
  // Lengths 63 and 65 miss 64 by one; the last two have 64 characters, but not all of them small
  // hex digits.
  for (const auto& text : {std::string(), std::string(63, 'a'), std::string(65, 'a'),
                           std::string(64, 'A'), std::string(63, 'a') + "|"}) {
    EXPECT_FALSE(token_hash(text).has_value()) << text;
  }
}

TEST(LoginLockouts, FiveFailuresInTheWindowLockUntilItEnds) {
  auto now = std::chrono::system_clock::time_point(std::chrono::hours(1000));
  // The clock reads now by reference, so adding to now moves the lockout's time; now is declared
  // first to outlive it.
  LoginLockout lockout([&now] { return now; });
  for (int i = 0; i < 4; ++i) {
    lockout.failed("Alice");
  }
  EXPECT_EQ(lockout.retry_after("alice").count(), 0);
  now += std::chrono::minutes(10);
  lockout.failed("ALICE");
  // The fifth failure, 10 minutes after the first, locks the name for what is left of 15 minutes.
  // Case makes no difference to the count.
  EXPECT_EQ(lockout.retry_after("alice"), std::chrono::minutes(5));
  EXPECT_EQ(lockout.retry_after("bob").count(), 0);
  now += std::chrono::minutes(5);
  EXPECT_EQ(lockout.retry_after("alice").count(), 0);
}

TEST(LoginLockouts, FailuresOutsideTheWindowStartAgainAndSuccessForgets) {
  auto now = std::chrono::system_clock::time_point(std::chrono::hours(1000));
  LoginLockout lockout([&now] { return now; });
  for (int i = 0; i < 4; ++i) {
    lockout.failed("alice");
  }
  now += std::chrono::minutes(16);
  // This would be the fifth failure if the four from 16 minutes ago still counted.
  lockout.failed("alice");
  EXPECT_EQ(lockout.retry_after("alice").count(), 0);
  for (int i = 0; i < 3; ++i) {
    lockout.failed("alice");
  }
  lockout.succeeded("alice");
  // Four failures stood in the new window before the success, so without forgetting them this one
  // would lock the name.
  lockout.failed("alice");
  EXPECT_EQ(lockout.retry_after("alice").count(), 0);
}

TEST(QueryValues, DecodesValuesAndRefusesWhatItCannotRead) {
  const auto values = parse_query("call=openpack&params=003%7C%7Cab%7C%7C0&empty=&flag&x=a+b");
  ASSERT_TRUE(values.has_value());
  const std::vector<std::pair<std::string, std::string>> expected{
      {"call", "openpack"}, {"params", "003||ab||0"}, {"empty", ""}, {"flag", ""}, {"x", "a+b"}};
  EXPECT_EQ(*values, expected);
  EXPECT_EQ(parse_query("params=username=bob")->at(0).second, "username=bob");
  // Each refusal is of the whole query: no pairs are returned, even where the first pair could be
  // read.
  for (const char* broken : {"a=%", "a=%4", "a=%zz", "a=1&a=2", "%=1"}) {
    EXPECT_FALSE(parse_query(broken).has_value()) << broken;
  }
}

} // namespace
} // namespace zelvane::server::testing
