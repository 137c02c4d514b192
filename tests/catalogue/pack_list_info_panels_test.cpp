/*
 * Checks the lookups that turn a pack id into ready-made panel texts, with no engine or screen
 * involved. Ordinary boosters are found by their collection number and special ones by the last
 * digit of the id. Both lookups return an optional, which is empty when the table has no such row.
 */
#include "catalogue/parts/pack_info_panels.hpp"

#include <gtest/gtest.h>

namespace zelvane::catalogue {
namespace {

TEST(BoosterInfoTextsTest, ShowsTheRowOfTheCollectionNumber) {
  const auto texts = booster_info_texts("006");
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->name, "Grenvik Origin");
  EXPECT_EQ(texts->number_of_cards, "number of cards : <color=#ffa>79</color>");
  EXPECT_EQ(texts->number_of_ultras, "number of ultras : <color=#ffa>1</color>");
  EXPECT_EQ(texts->min_gain, "min gain : <color=#faff>$30</color>");
  EXPECT_EQ(texts->max_gain, "max gain : <color=#faff>$50000</color>");
}

TEST(BoosterInfoTextsTest, FirstAndLastRows) {
  // Rows 001 and 007 are the two ends of the table, where an index that is off by one would show.
  EXPECT_EQ(booster_info_texts("001")->name, "Velmora Rise");
  EXPECT_EQ(booster_info_texts("001")->max_gain, "max gain : <color=#faff>$780</color>");
  EXPECT_EQ(booster_info_texts("007")->name, "Harrow Mire");
}

class BoosterInfoUnknownTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BoosterInfoUnknownTest, HasNoRow) { EXPECT_FALSE(booster_info_texts(GetParam())); }

// 000 and 008 lie just outside the rows 001 to 007. The remaining ids are far out of range,
// negative, empty or not numbers, and must give an empty result too.
INSTANTIATE_TEST_SUITE_P(Ids, BoosterInfoUnknownTest,
                         ::testing::Values("000", "008", "999", "abc", "", "-1"));

struct SpecialCase {
  const char* id;
  const char* name;
  const char* proba;
  float juice;
};

class SpecialInfoTextsTest : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialInfoTextsTest, ShowsTheRowOfTheLastDigit) {
  const auto texts = special_booster_info_texts(GetParam().id);
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->name, GetParam().name);
  EXPECT_EQ(texts->proba, GetParam().proba);
  EXPECT_FLOAT_EQ(texts->juice_fill, GetParam().juice);
}

// The text has a decimal comma and a percentage while the gauge takes a fraction, so 0,3% goes
// with 0.003. The id 00902 finds the same kind of row as a three-digit id, since its last digit,
// 2, decides.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpecialInfoTextsTest,
    ::testing::Values(
        SpecialCase{"901", "Zibo Pack", "mythical drop rate : <color=#ffa>0,1%</color>", 0.001F},
        SpecialCase{"903", "Kirro Pack", "mythical drop rate : <color=#ffa>0,5%</color>", 0.005F},
        SpecialCase{"904", "Vorn Pack", "mythical drop rate : <color=#ffa>3%</color>", 0.03F},
        SpecialCase{"905", "Tolmo Pack", "mythical drop rate : <color=#ffa>40%</color>", 0.4F},
        SpecialCase{"00902", "Lumo Pack", "mythical drop rate : <color=#ffa>0,3%</color>",
                    0.003F}));

TEST(SpecialInfoUnknownTest, LastDigitsOutsideTheTableHaveNoRow) {
  // 900 and 906 end in the digits on either side of 1 to 5. 90x ends in a letter, and the empty id
  // has no last character to read.
  for (const auto* id : {"900", "906", "90x", ""}) {
    EXPECT_FALSE(special_booster_info_texts(id)) << id;
  }
}

} // namespace
} // namespace zelvane::catalogue
