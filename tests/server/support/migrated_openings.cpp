/*
 * Checks a store whose openings were carried over from rows, first as they were read and then
 * after account 7 is filled past 100.
 */
#include "migrated_openings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::server::testing {

void expect_openings_kept_from_rows(StorageSession& session) {
  EXPECT_EQ(session.openings(7),
            (std::vector<std::string>{"001 0 0 1 -", "001 0 0 2 -", "003 0 0 3 -"}));
  EXPECT_EQ(session.openings(8), (std::vector<std::string>{"002 0 0 9 -"}));
  const auto account = session.account_by_id(7);
  ASSERT_TRUE(account.has_value());
  ASSERT_EQ(account->openings, 3);
  for (std::int64_t number = account->openings + 1; number <= 101; ++number) {
    // Adds 98 openings, numbers 4 to 101, to the 3 there. Keeping 100 drops only number 1, so
    // number 2 leads.
    session.add_opening(7, number, "001 0 0 " + std::to_string(number) + " -", 100);
  }
  const auto kept = session.openings(7);
  ASSERT_EQ(kept.size(), 100U);
  EXPECT_EQ(kept.front(), "001 0 0 2 -");
  EXPECT_EQ(kept.at(1), "003 0 0 3 -");
  EXPECT_EQ(kept.back(), "001 0 0 101 -");
}

} // namespace zelvane::server::testing
