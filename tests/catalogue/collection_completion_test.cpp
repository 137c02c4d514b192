/*
 * Checks which numbers count as rare cards of a collection and how a list of owned cards is
 * measured against them. completion counts the rare cards that are owned, and missing_cards must
 * return the rest. Ids without rare cards, such as "00905", give an empty list and a total of 0.
 */
#include "catalogue/collection_completion.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::catalogue {
namespace {

TEST(CollectionCompletion, RareCardsAreTheUltrasThenTheHighsOfTheRanges) {
  // "004": one ultra (9990) and highs 10000 to 10013.
  const auto numbers = rare_card_numbers("004");
  // A wrong size ends the test here, because front() and back() need a filled list.
  ASSERT_EQ(numbers.size(), 15U);
  EXPECT_EQ(numbers.front(), 9990);
  EXPECT_EQ(numbers.at(1), 10000);
  EXPECT_EQ(numbers.back(), 10013);
  EXPECT_EQ(rare_card_numbers("001").size(), 6U + 34U);
  EXPECT_TRUE(rare_card_numbers("00905").empty());
  EXPECT_TRUE(rare_card_numbers("abc").empty());
}

struct CompletionCase {
  std::string collection;
  std::vector<int> owned;
  int expected_owned;
  int total;
  int percent;
};

class CompletionTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CompletionTest, CountsEachRareCardOnce) {
  const auto& c = GetParam();
  const auto result = completion(c.collection, c.owned);
  EXPECT_EQ(result.owned, c.expected_owned);
  EXPECT_EQ(result.total, c.total);
  // With a total of 0 the expected answer is 0 percent, so percent() can't simply divide owned by
  // total.
  EXPECT_EQ(result.percent(), c.percent);
  // Owned and missing cards split the total between them: 2 owned of 15 leave 13 missing, whatever
  // copies or other numbers the list holds.
  EXPECT_EQ(missing_cards(c.collection, c.owned).size(),
            static_cast<std::size_t>(c.total - c.expected_owned));
}

INSTANTIATE_TEST_SUITE_P(
    Owned, CompletionTest,
    ::testing::Values(
        CompletionCase{"004", {}, 0, 15, 0},
        // Copies count once; sup cards and numbers beyond the ranges are no rare cards.
        CompletionCase{"004", {9990, 9990, 10005, 1003, 10014, 9991}, 2, 15, 13},
        CompletionCase{"004",
                       {9990, 10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009,
                        10010, 10011, 10012},
                       14,
                       15,
                       93},
        CompletionCase{"004",
                       {9990, 10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009,
                        10010, 10011, 10012, 10013},
                       15,
                       15,
                       100},
        CompletionCase{"00905", {1, 2}, 0, 0, 0}));

// The owned numbers come unsorted, yet the result must ascend. Owning 9990 removes the one ultra,
// which leaves the highs without 10001 and 10003.
TEST(CollectionCompletion, MissingCardsAreThoseNotOwnedInOrder) {
  EXPECT_EQ(missing_cards("006", std::vector<int>{10001, 9990, 10003}),
            (std::vector<int>{10000, 10002, 10004, 10005, 10006, 10007, 10008, 10009, 10010, 10011,
                              10012}));
}

} // namespace
} // namespace zelvane::catalogue
