/*
 * Feeds literal answer strings to the parsers behind the card and leaderboard screens and compares
 * what comes back, with no engine, network or stored state. The card tests cover two forms:
 * entries of a number and a multiplier, which are paged, validated and filtered, and the web form
 * of bare numbers. The button tests turn pack records into the collections a player can press. The
 * leaderboard tests read rows and a rank from one string, then the texts made from them. Each test
 * stands alone.
 */
#include "menus/cards_answer.hpp"
#include "menus/collection_buttons.hpp"
#include "menus/leaderboard_answer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::menus {

namespace {

using Entries = std::vector<std::string>;

// The bar goes before each entry but the first, so the body never ends in one: a count of 2 gives
// "10000+1|10001+1", and 0 gives an empty string.
std::string entries_of(int count) {
  std::string body;
  for (int i = 0; i < count; ++i) {
    body += (body.empty() ? "" : "|") + std::to_string(10000 + i) + "+1";
  }
  return body;
}

TEST(CardsAnswer, PagesAreTenEntriesFromTheIndexAndNothingOutsideTheAnswer) {
  // 23 entries make two full pages and a last one of three. The indexes 23 and 30 lie past the end
  // and -10 before the start; they give an empty page, not an error.
  const auto body = entries_of(23);
  EXPECT_EQ(GetCards(body, 0).size(), 10U);
  EXPECT_EQ(GetCards(body, 10).front(), "10010+1");
  EXPECT_EQ(GetCards(body, 20), (Entries{"10020+1", "10021+1", "10022+1"}));
  EXPECT_TRUE(GetCards(body, 23).empty());
  EXPECT_TRUE(GetCards(body, 30).empty());
  EXPECT_TRUE(GetCards(body, -10).empty());
  // An empty body splits into one empty entry, not into none, so a caller cannot tell from the
  // size that there are no cards. The validity check below does refuse "".
  EXPECT_EQ(GetCards("", 0), Entries{""});
}

TEST(CardsAnswer, OnlyEntriesOfACardNumberAndAMultiplierRead) {
  struct Case {
    std::string body;
    bool reads;
  };
  const std::vector<Case> cases = {
      {"9991+2|10004+1", true},
      {entries_of(23), true},
      {"", false},
      {"9991", false},              // no "+"
      {"9991+2|", false},           // an empty entry after the last "|"
      {"9991+2||10004+1", false},   // an empty entry inside
      {"abc+1", false},             // not a number
      {"../../001/9991+1", false},  // a path where a number goes
      {"9991+<color=red>9", false}, // markup where a multiplier goes
      {"9991+", false},             // no multiplier
      {"-3+1", false},              // not a card number
      {"9991+2+3", false},          // a multiplier that is not a number
      {std::string(k_largest_cards_answer, '1'), false},
  };
  // The failure message keeps 40 characters of the body, as the last case is as long as the size
  // limit.
  for (const auto& check : cases) {
    EXPECT_EQ(is_cards_answer(check.body), check.reads) << check.body.substr(0, 40);
  }
}

TEST(CardsAnswer, TheUltraViewKeepsNinetyNinetyToNinetyNinetyNineInOrder) {
  // 9989 and 10000 sit just outside the two ends of the range. 9999 stays before 9990 because the
  // order of the answer is kept, not sorted, and the two lists run in step: multiplier 3 belongs
  // to 9999.
  const auto ultras = ultra_cards("9989+1|9999+3|10000+1|9990+2|905+1");
  ASSERT_TRUE(ultras);
  EXPECT_EQ(ultras->numbers, (Entries{"9999", "9990"}));
  EXPECT_EQ(ultras->multipliers, (Entries{"3", "2"}));
  // A readable answer without ultras gives a value with empty lists, while an unreadable one gives
  // no value at all.
  EXPECT_TRUE(ultra_cards("10001+1")->numbers.empty());
  EXPECT_FALSE(ultra_cards("9991"));
}

TEST(CardsAnswer, TheWebFormIsNumbersEachFollowedByABar) {
  EXPECT_EQ(web_card_numbers("9991|10004|"), (Entries{"9991", "10004"}));
  EXPECT_EQ(web_card_numbers("|||"), Entries{});
  EXPECT_EQ(web_card_numbers(""), Entries{});
  EXPECT_FALSE(web_card_numbers("9991|x|"));
}

// Records end at "|" and their fields are parted by one backslash, written twice here. 003 drops
// out for its name, 7 for its missing zeros, and 001-0 and news-1 give no button either.
constexpr std::string_view k_stock = "001\\Velmora Rise\\p\\$8\\1|001-0\\test\\p\\$8\\1|"
                                     "003\\test\\p\\$9\\1|7\\No zeros\\p\\$9\\1|"
                                     "007\\Harrow Mire\\p\\$30\\12|901-\\Zibo Pack\\p\\FREE\\5|"
                                     "905-\\Tolmo Pack\\p\\FREE\\100|news-1\\news\\p\\hello\\1||";

TEST(CollectionButtons, RecordsWithDoubleZeroAndNoTestNameThenTheMythicalCollections) {
  const auto buttons = collection_buttons(k_stock);
  std::vector<std::string> made;
  made.reserve(buttons.size());
  for (const auto& button : buttons) {
    made.push_back(button.id + "=" + button.name + "=" + button.argument);
  }
  // The argument carries the number without its leading zeros, so 007 becomes "7,2,false". The
  // dashed records 901- and 905- supply the names of 00901 and 00905, which come after the plain
  // records.
  EXPECT_EQ(made, (Entries{"001=Velmora Rise=1,2,false", "007=Harrow Mire=7,2,false",
                           "00901=Zibo Pack=901,2,false", "00905=Tolmo Pack=905,2,false"}));
}

TEST(CollectionButtons, AMythicalCollectionWithARecordOfItsOwnGetsOneButton) {
  // Both records lead to 902. The button takes its name from the full 00902 record, not from the
  // dashed one.
  const auto buttons = collection_buttons(R"(00902\Lumo mythicals\p\x\1|902-\Lumo Pack\p\x\1)");
  ASSERT_EQ(buttons.size(), 1U);
  EXPECT_EQ(buttons[0].argument, "902,2,false");
  EXPECT_EQ(buttons[0].name, "Lumo mythicals");
}

TEST(LeaderboardAnswer, RowsValuesAndTheOwnRank) {
  const auto board = read_leaderboard("a[(==)})]5|b[(==)})]3|_0");
  ASSERT_TRUE(board);
  ASSERT_EQ(board->rows.size(), 2U);
  EXPECT_EQ(board->rows[1].name, "b");
  EXPECT_EQ(board->rows[1].value, "3");
  // Two rows and the closing "_0" make three pieces, so the count is one more than the rows. A
  // rank of 0 stands for a place beyond the first thousand and is shown as "+1k".
  EXPECT_EQ(board->pieces, 3U);
  EXPECT_EQ(rank_text(board->rank), "rank: +1k");
  EXPECT_EQ(rank_text("17"), "rank: 17");
  // A name holding "_" does not move the rank.
  EXPECT_EQ(read_leaderboard("a_b[(==)})]5|_2")->rank, "2");
  // No "_": the rows without a rank; nothing at all: no rows.
  EXPECT_TRUE(read_leaderboard("a[(==)})]5|")->rank.empty());
  EXPECT_TRUE(read_leaderboard("")->rows.empty());
}

TEST(LeaderboardAnswer, MalformedAnswersDoNotRead) {
  const std::vector<std::string> bodies = {
      "a5|_1",                   // no separator
      "a[(==)})]five|_1",        // a value that is not a number
      "a[(==)})]-5|_1",          // nor a negative one
      "a[(==)})]5|_x",           // a rank that is not a number
      "a[(==)})]5|b[(==)})]3_1", // text after the last "|"
      "a[(==)})]5",              // no "|" at all
      std::string(k_largest_leaderboard_answer + 1, 'a'),
  };
  for (const auto& body : bodies) {
    EXPECT_FALSE(read_leaderboard(body)) << body.substr(0, 40);
  }
}

TEST(LeaderboardAnswer, UnitsOfTheModes) {
  EXPECT_EQ(unit_of_mode("money"), "$");
  EXPECT_EQ(unit_of_mode("level"), "LVL");
  // A mode without a unit gives empty text, not an error.
  EXPECT_EQ(unit_of_mode("wins"), "");
}

} // namespace

} // namespace zelvane::menus
