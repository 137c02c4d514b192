/*
 * Checks the lookups that connect the different ids of a pack with its kind and names. A pack has
 * an opening id, and may have a collection id, a record id and a display name; the tests fix which
 * function accepts which form.
 */
#include "catalogue/pack_ids.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zelvane::catalogue {
namespace {

struct RevealNameCase {
  std::string collection;
  std::string name;
};

class RevealNameTest : public ::testing::TestWithParam<RevealNameCase> {};

// The lookup goes by collection id, so the special packs answer under "00901" and not under the
// opening id "901".
TEST_P(RevealNameTest, RevealNamesOnlyItsCollections) {
  EXPECT_EQ(reveal_collection_name(GetParam().collection), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Names, RevealNameTest,
    ::testing::Values(RevealNameCase{"001", "Velmora Rise"}, RevealNameCase{"005", "Oluma Reach"},
                      RevealNameCase{"007", "Harrow Mire"}, RevealNameCase{"006", ""},
                      RevealNameCase{"00901", "MYTHICALS"}, RevealNameCase{"00905", "MYTHICALS"},
                      RevealNameCase{"901", ""}, RevealNameCase{"999", ""},
                      RevealNameCase{"", ""}));

TEST(PackIds, SpecialPackHasItsFourForms) {
  const auto* pack = find_pack("902");
  // Stops the test before a null result would be dereferenced.
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->kind, PackKind::special);
  EXPECT_EQ(pack->collection_id, "00902");
  EXPECT_EQ(pack->record_id, "902-");
  EXPECT_EQ(pack->display_name, "Lumo Pack");
}

TEST(PackIds, DailyPackHasNoRecordNameOrCollection) {
  const auto* pack = find_pack("999");
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->kind, PackKind::daily);
  EXPECT_TRUE(pack->collection_id.empty());
  EXPECT_TRUE(pack->record_id.empty());
  EXPECT_TRUE(display_name("999").empty());
}

// Ids are matched as whole strings: "90" is only the start of a special id, and "00901" is the
// collection form, so neither counts as a special pack.
TEST(PackIds, KindsOfIds) {
  EXPECT_TRUE(is_regular_pack("001"));
  EXPECT_TRUE(is_regular_pack("007"));
  EXPECT_FALSE(is_regular_pack("008"));
  EXPECT_FALSE(is_regular_pack("901"));
  EXPECT_TRUE(is_special_pack("905"));
  EXPECT_FALSE(is_special_pack("906"));
  EXPECT_FALSE(is_special_pack("90"));
  EXPECT_FALSE(is_special_pack("00901"));
  EXPECT_EQ(find_pack(""), nullptr);
}

// Takes either form, so "904" and "00904" lead to the same name.
TEST(PackIds, DisplayNameOfAnOpeningOrCollectionId) {
  EXPECT_EQ(display_name("003"), "Dravel Crown");
  EXPECT_EQ(display_name("006"), "Grenvik Origin");
  EXPECT_EQ(display_name("904"), "Vorn Pack");
  EXPECT_EQ(display_name("00904"), "Vorn Pack");
  EXPECT_TRUE(display_name("").empty());
  EXPECT_TRUE(display_name("abc").empty());
}

// Two zeros are put in front whatever the length. Padding to three digits would leave 902
// unchanged, which is the opening id and not the collection id.
TEST(PackIds, PacketCollectionNumberGetsTwoLeadingZeros) {
  EXPECT_EQ(collection_id_of_number(3), "003");
  EXPECT_EQ(collection_id_of_number(902), "00902");
}

} // namespace
} // namespace zelvane::catalogue
