/*
 * Checks the text form of pack openings, one line per opening, and the bounded history made of
 * such lines. Single records are written and read back, damaged lines must give no record, and a
 * whole history must survive both unreadable lines and growth past its limit.
 */
#include "catalogue/opening_record.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zelvane::catalogue {
namespace {

OpeningRecord record(std::string pack, int stars, FlameDraw flame, int earnings,
                     std::vector<CardEntry> cards) {
  return OpeningRecord{std::move(pack), stars, flame, earnings, std::move(cards)};
}

struct LineCase {
  OpeningRecord record;
  std::string line;
};

class HistoryLineTest : public ::testing::TestWithParam<LineCase> {};

// Card ids lose their leading zeros in the line and regain them on reading: "00902" becomes 902
// and back, "005" becomes 5. Each card ends with a bar, and a dash stands for no cards.
TEST_P(HistoryLineTest, WritesAndReadsBack) {
  EXPECT_EQ(history_line(GetParam().record), GetParam().line);
  EXPECT_EQ(read_history_line(GetParam().line), GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    Openings, HistoryLineTest,
    ::testing::Values(
        LineCase{record("003", 2, FlameDraw::off, 120, {{"003", 9995}, {"003", 10002}}),
                 "003 2 0 120 3*9995|3*10002|"},
        LineCase{record("001", 0, FlameDraw::on, 40, {}), "001 0 1 40 -"},
        LineCase{record("902", 0, FlameDraw::off, 1179, {{"00902", 3}, {"005", 9991}}),
                 "902 0 0 1179 902*3|5*9991|"},
        LineCase{record("999", 0, FlameDraw::off, 35, {{"007", 10001}}), "999 0 0 35 7*10001|"}));

class BadHistoryLineTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BadHistoryLineTest, IsNoOpening) { EXPECT_FALSE(read_history_line(GetParam())); }

// Five fields are required, neither fewer nor more. Signs, letters, a flame flag other than 0 or 1
// and earnings too large for a 32-bit int are all refused.
INSTANTIATE_TEST_SUITE_P(Damaged, BadHistoryLineTest,
                         ::testing::Values("", "003 2 0 120", "003 2 0 120 - more", "abc 0 0 5 -",
                                           "003 -1 0 5 -", "003 x 0 5 -", "003 0 2 5 -",
                                           "003 0 0 -5 -", "003 0 0 5 3*x|",
                                           "003 0 0 99999999999 -"));

// The blank line is passed over without being counted, so only "garbage" is dropped. The last card
// is accepted without its closing bar.
TEST(HistoryText, KeepsTheReadableLinesInOrderAndCountsTheOthers) {
  const auto history = read_history_text("003 0 0 8 -\ngarbage\n\n001 0 1 40 -\n004 0 0 9 4*99");
  ASSERT_EQ(history.records.size(), 3U);
  EXPECT_EQ(history.records[0].pack_id, "003");
  EXPECT_EQ(history.records[1].pack_id, "001");
  EXPECT_EQ(history.records[2].rare_cards, (std::vector<CardEntry>{{"004", 99}}));
  EXPECT_EQ(history.dropped, 1U);
}

TEST(HistoryText, KeepsOnlyTheNewestHundred) {
  std::vector<OpeningRecord> records;
  for (int i = 1; i <= 130; ++i) {
    add_to_history(records, record("001", 0, FlameDraw::off, i, {}));
  }
  ASSERT_EQ(records.size(), k_history_length);
  // Additions go to the end and the oldest leave from the front: of 130 records the first 30 are
  // gone, so 31 leads.
  EXPECT_EQ(records.front().earnings, 31);
  EXPECT_EQ(records.back().earnings, 130);
  EXPECT_EQ(read_history_text(history_text(records)).records, records);
}

} // namespace
} // namespace zelvane::catalogue
