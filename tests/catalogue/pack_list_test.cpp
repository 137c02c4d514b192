/*
 * Covers the reading of the pack list, a single text with records split by | and fields split by a
 * backslash. One half parses the text into records and checks their typed fields, including the
 * strict number parsing behind them. The other half stores the same text under the stock cache key
 * and asks GetPackInfo for one record as plain strings, four or eight wide. Special ids and the id
 * 999 follow rules of their own in the eight-field form.
 */
#include "catalogue/pack_list.hpp"

#include "catalogue/parts/pack_info.hpp"
#include "state/preference_keys.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zelvane::catalogue {
namespace {

using ::testing::ElementsAre;
using Fields = std::vector<std::string>;

// A full record holds id, name, image, price, unlock level, tile scale and the two booster scales,
// in that order. The list mixes shapes on purpose: ids with a dash, an empty name, a record of two
// fields, unreadable numbers, and a second 001 that lookups must not reach. Tests pick records by
// position, so adding one in the middle shifts the indices they use.
constexpr const char* k_list = "001\\Velmora Rise\\http://h/001.png\\1 000\\1\\0.9\\0.7\\1.1|"
                               "902-\\Lumo Pack\\http://h/902.png\\\\0\\1\\0.8\\1.2|"
                               "003-0\\\\http://h/003-0.png\\|"
                               "news-1\\News\\http://h/n.png\\Big news\\0|"
                               "004\\Short|"
                               "005\\Five\\http://h/005.png\\50\\x\\1,5\\\\|"
                               "001\\Second\\http://h/second.png\\2|";

std::vector<std::string> ids_of(const std::vector<PackRecord>& records) {
  std::vector<std::string> ids;
  ids.reserve(records.size());
  for (const auto& record : records) {
    ids.emplace_back(record.id());
  }
  return ids;
}

TEST(PackListTest, SkipsEmptyAndBlankRecordsAndKeepsTheOrder) {
  // Doubled separators give empty records and the trailing newline a blank one; neither may become
  // a pack.
  EXPECT_THAT(ids_of(parse_pack_list("||001\\A||002\\B|\n")), ElementsAre("001", "002"));
  EXPECT_THAT(parse_pack_list(""), ::testing::IsEmpty());
  // Parsing keeps both 001 records. Choosing the first is left to the lookup.
  EXPECT_THAT(ids_of(parse_pack_list(k_list)),
              ElementsAre("001", "902-", "003-0", "news-1", "004", "005", "001"));
}

TEST(PackListTest, ReadsTheFieldsOfAFullRecord) {
  const auto record = parse_pack_list(k_list).at(0);
  EXPECT_EQ(record.name(), "Velmora Rise");
  EXPECT_EQ(record.image_url(), "http://h/001.png");
  EXPECT_EQ(record.price_text(), "1 000");
  EXPECT_EQ(record.unlock_level(), 1);
  EXPECT_EQ(record.tile_scale(), 0.9F);
  EXPECT_EQ(record.booster_scale_x(), 0.7F);
  EXPECT_EQ(record.booster_scale_y(), 1.1F);
  EXPECT_TRUE(record.is_pack_tile());
  EXPECT_FALSE(record.is_news());
}

TEST(PackListTest, MissingAndMalformedFieldsReadAsNothing) {
  const auto records = parse_pack_list(k_list);
  // Record 004 has two fields, so everything after the name is absent. Texts then read as empty
  // and numbers as nullopt, which keeps a missing level apart from level 0.
  const auto& short_record = records.at(4);
  EXPECT_EQ(short_record.image_url(), "");
  EXPECT_EQ(short_record.unlock_level(), std::nullopt);
  EXPECT_EQ(short_record.booster_scale_y(), std::nullopt);
  const auto& malformed = records.at(5);
  EXPECT_EQ(malformed.unlock_level(), std::nullopt); // "x"
  EXPECT_EQ(malformed.tile_scale(), std::nullopt);   // a decimal comma is not invariant
  // Here the field exists but is empty, and it reads the same as an absent one.
  EXPECT_EQ(malformed.booster_scale_x(), std::nullopt);
}

TEST(PackListTest, RecordsWithADashAreNoTilesAndNewsIsRecognised) {
  const auto records = parse_pack_list(k_list);
  // The dash alone rules out a tile, wherever it stands: at the end in 902-, before a digit in
  // 003-0, and after the word in news-1.
  EXPECT_FALSE(records.at(1).is_pack_tile());
  EXPECT_FALSE(records.at(2).is_pack_tile());
  EXPECT_TRUE(records.at(3).is_news());
  EXPECT_FALSE(records.at(3).is_pack_tile());
}

struct NumberCase {
  const char* text;
  std::optional<float> real;
  std::optional<int> integer;
};

class InvariantNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(InvariantNumberTest, ReadsOnlyWholeInvariantNumbers) {
  EXPECT_EQ(parse_invariant_float(GetParam().text), GetParam().real);
  EXPECT_EQ(parse_invariant_int(GetParam().text), GetParam().integer);
}

// Surrounding blanks and one leading sign are accepted, but the whole text must be used up, so
// 1.5x fails instead of giving 1.5. The words inf and nan are refused although common float
// parsers take them. 99999999999 is a valid float but too large for an int, and gives nullopt
// there instead of a wrapped value.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvariantNumberTest,
    ::testing::Values(NumberCase{"1.127273", 1.127273F, std::nullopt}, NumberCase{"2", 2.0F, 2},
                      NumberCase{" 12 ", 12.0F, 12}, NumberCase{"-3", -3.0F, -3},
                      NumberCase{"+4", 4.0F, 4}, NumberCase{"0,8", std::nullopt, std::nullopt},
                      NumberCase{"", std::nullopt, std::nullopt},
                      NumberCase{"1.5x", std::nullopt, std::nullopt},
                      NumberCase{"inf", std::nullopt, std::nullopt},
                      NumberCase{"nan", std::nullopt, std::nullopt},
                      NumberCase{"+-1", std::nullopt, std::nullopt},
                      NumberCase{"99999999999", 99999999999.0F, std::nullopt}));

class GetPackInfoTest : public ::testing::Test {
protected:
  GetPackInfoTest() { m_preferences.set_text(keys::k_stockcache, k_list); }

  PreferenceStore m_preferences;
};

TEST_F(GetPackInfoTest, FourFieldsOfTheFirstMatchingRecord) {
  EXPECT_EQ(GetPackInfo(m_preferences, "001", PackInfoWidth::four_fields),
            (Fields{"001", "Velmora Rise", "http://h/001.png", "1 000"}));
}

TEST_F(GetPackInfoTest, EightFieldsOfTheFirstMatchingRecord) {
  EXPECT_EQ(GetPackInfo(m_preferences, "001", PackInfoWidth::eight_fields),
            (Fields{"001", "Velmora Rise", "http://h/001.png", "1 000", "1", "0.9", "0.7", "1.1"}));
}

TEST_F(GetPackInfoTest, ASpecialIdLooksForItsRecordWithADashInTheEightFieldFormOnly) {
  // In the eight-field form 902 is looked up as 902-, and the id comes back with its dash. The
  // four-field form compares the id as it stands, and the list has no plain 902.
  EXPECT_EQ(GetPackInfo(m_preferences, "902", PackInfoWidth::eight_fields),
            (Fields{"902-", "Lumo Pack", "http://h/902.png", "", "0", "1", "0.8", "1.2"}));
  EXPECT_EQ(GetPackInfo(m_preferences, "902", PackInfoWidth::four_fields), std::nullopt);
}

TEST_F(GetPackInfoTest, TheDailyPackHasFixedScalesWhateverTheList) {
  // The stored scales are 5 and 5, so the 0.8 and 1.127273 below cannot have come from the list.
  // The six fields before them come back empty, which means a caller that needs the name or
  // picture of 999 must use the four-field form.
  m_preferences.set_text(keys::k_stockcache, R"(999\Daily\u\p\1\1\5\5|)");
  EXPECT_EQ(GetPackInfo(m_preferences, "999", PackInfoWidth::eight_fields),
            (Fields{"", "", "", "", "", "", "0.8", "1.127273"}));
  EXPECT_EQ(GetPackInfo(m_preferences, "999", PackInfoWidth::four_fields),
            (Fields{"999", "Daily", "u", "p"}));
}

TEST_F(GetPackInfoTest, RecordsOfThreeFieldsOrFewerNeverMatch) {
  // The first 001 has three fields and is passed over, and the search goes on to the later 001
  // with four.
  m_preferences.set_text(keys::k_stockcache, R"(001\A\u|002\B\u\p|001\C\u\p|)");
  EXPECT_EQ(GetPackInfo(m_preferences, "001", PackInfoWidth::four_fields),
            (Fields{"001", "C", "u", "p"}));
  m_preferences.set_text(keys::k_stockcache, "003\\A\\u|");
  EXPECT_EQ(GetPackInfo(m_preferences, "003", PackInfoWidth::four_fields), std::nullopt);
  EXPECT_EQ(GetPackInfo(m_preferences, "003", PackInfoWidth::eight_fields), std::nullopt);
}

TEST_F(GetPackInfoTest, FieldsPastTheEndOfAShortRecordAreEmpty) {
  // The record has five fields, and the last three are filled with empty strings, so the result
  // still has eight entries to index.
  EXPECT_EQ(GetPackInfo(m_preferences, "news-1", PackInfoWidth::eight_fields),
            (Fields{"news-1", "News", "http://h/n.png", "Big news", "0", "", "", ""}));
}

TEST_F(GetPackInfoTest, NothingWithoutAList) {
  m_preferences.remove(keys::k_stockcache);
  // A missing list gives nullopt, the same answer as an id that is not in the list.
  EXPECT_EQ(GetPackInfo(m_preferences, "001", PackInfoWidth::eight_fields), std::nullopt);
}

} // namespace
} // namespace zelvane::catalogue
