/*
 * Checks that a store adds up copies of cards per account and collection and returns them ordered
 * by number. Cards go in as keys of collection and number through add_cards() and come back from
 * cards() with a count.
 */
#include "store_test.hpp"

namespace zelvane::server::testing {
namespace {

std::vector<std::pair<int, int>> counts(const std::vector<StoredCard>& cards,
                                        const std::string& collection_id) {
  std::vector<std::pair<int, int>> result;
  for (const auto& card : cards) {
    // Checked here because the pairs returned below no longer carry the collection.
    EXPECT_EQ(card.collection_id, collection_id);
    result.emplace_back(card.number, card.count);
  }
  return result;
}

TEST_P(Store, CardsCountEveryCopyAndListByNumber) {
  const auto alice = create("alice");
  const auto ben = create("ben");
  const auto session = storage().session();
  // Card 9995 comes twice here and once in the next call, which makes 3; 9991 comes after it but
  // must be listed first. The empty list adds nothing.
  const std::vector<CardKey> opening{{"001", 9995}, {"001", 9991}, {"001", 9995}, {"002", 9990}};
  session->add_cards(alice, opening);
  session->add_cards(alice, std::vector<CardKey>{{"001", 9995}});
  session->add_cards(alice, std::vector<CardKey>{});
  session->add_cards(ben, std::vector<CardKey>{{"001", 9991}});

  using Counts = std::vector<std::pair<int, int>>;
  EXPECT_EQ(counts(session->cards(alice, "001"), "001"), (Counts{{9991, 1}, {9995, 3}}));
  EXPECT_EQ(counts(session->cards(alice, "002"), "002"), (Counts{{9990, 1}}));
  EXPECT_TRUE(session->cards(alice, "003").empty());
  EXPECT_EQ(counts(session->cards(ben, "001"), "001"), (Counts{{9991, 1}}));
}

// Collection ids reach the store as values, never as SQL or array syntax.
TEST_P(Store, CollectionIdsAreKeptAsTheyAre) {
  const auto alice = create("alice");
  const auto session = storage().session();
  // Quotes, backslashes, braces and commas would break an id written into SQL or an array, the
  // word NULL could turn into a missing value, and outer spaces could be trimmed.
  const std::vector<std::string> ids{"a\"b\\c", "{x,y}", "NULL", "O'Brien", "", " 1 "};
  std::vector<CardKey> cards;
  cards.reserve(ids.size());
  for (const auto& id : ids) {
    cards.push_back({id, 9990});
  }
  session->add_cards(alice, cards);
  for (const auto& id : ids) {
    const auto stored = session->cards(alice, id);
    // Must stop the test on failure, since the lines below read the first element.
    ASSERT_EQ(stored.size(), 1U) << id;
    EXPECT_EQ(stored[0].number, 9990) << id;
    EXPECT_EQ(stored[0].count, 1) << id;
  }
}

} // namespace
} // namespace zelvane::server::testing
