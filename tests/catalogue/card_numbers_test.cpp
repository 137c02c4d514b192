/*
 * Fixes the rules that give a card its band, its stored flag and its picture address, and those
 * that take packet text apart. packet_entries() cuts the text at its bars, and parse_card_entry()
 * reads entries of the same form into a collection and a number. Such a pair is also what
 * band_of(), is_stored() and card_picture_address() work on. The parameterised tests keep their
 * cases in tables, so a new case is a new row.
 */
#include "catalogue/card_numbers.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zelvane::catalogue {
namespace {

struct BandCase {
  std::string collection;
  int number;
  Band band;
  bool stored;
};

class CardBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(CardBandTest, NumberAndCollectionFixTheBandAndWhetherTheCardIsStored) {
  const auto& c = GetParam();
  EXPECT_EQ(band_of(c.collection, c.number), c.band);
  EXPECT_EQ(is_stored(c.collection, c.number), c.stored);
}

// The numbers lie on both sides of the band edges: 999 and 1000, 9989 and 9990, 9999 and 10000.
// Cards from 9990 up are stored. In the special collections the number does not count: 3 would be
// normal in 003 but is mythical and stored in 00902.
INSTANTIATE_TEST_SUITE_P(Bands, CardBandTest,
                         ::testing::Values(BandCase{"003", 1, Band::normal, false},
                                           BandCase{"003", 999, Band::normal, false},
                                           BandCase{"003", 1000, Band::sup, false},
                                           BandCase{"003", 9989, Band::sup, false},
                                           BandCase{"003", 9990, Band::ultra, true},
                                           BandCase{"005", 9999, Band::ultra, true},
                                           BandCase{"003", 10000, Band::high, true},
                                           BandCase{"001", 10033, Band::high, true},
                                           BandCase{"00902", 3, Band::mythical, true},
                                           BandCase{"00905", 1, Band::mythical, true}));

TEST(CardNumbers, UltraEffectFollowsTheTextOfTheNumber) {
  EXPECT_TRUE(is_ultra_text("9990"));
  EXPECT_TRUE(is_ultra_text("9999"));
  // The neighbours on both sides are out, so a longer text that starts higher, such as "10000",
  // does not pass.
  EXPECT_FALSE(is_ultra_text("9989"));
  EXPECT_FALSE(is_ultra_text("10000"));
}

TEST(CardNumbers, OnlySpecialCollectionsAreMythical) {
  EXPECT_TRUE(is_mythical_collection("00901"));
  EXPECT_TRUE(is_mythical_collection("00905"));
  EXPECT_FALSE(is_mythical_collection("003"));
  // Only the padded id of five characters is recognised; the short form found in packet entries is
  // not.
  EXPECT_FALSE(is_mythical_collection("901"));
}

TEST(CardNumbers, CollectionsFourAndSixHaveTheSingleUltraNumber) {
  for (const auto* collection : {"004", "006"}) {
    // An unknown collection gives null, as "008" does below, so the test stops here before the
    // pointer is used.
    ASSERT_NE(find_collection_ranges(collection), nullptr) << collection;
    EXPECT_EQ(find_collection_ranges(collection)->Nb_SecretCard, k_first_ultra) << collection;
  }
  EXPECT_EQ(find_collection_ranges("008"), nullptr);
}

TEST(CardNumbers, PacketEntriesDropTheFinalBar) {
  using Entries = std::vector<std::string_view>;
  // The entries are string views, so the packet text has to outlive them; a literal does.
  EXPECT_EQ(packet_entries("12|1003|10005|"), (Entries{"12", "1003", "10005"}));
  EXPECT_EQ(packet_entries("3*57|902*3|"), (Entries{"3*57", "902*3"}));
  EXPECT_EQ(packet_entries("12|"), (Entries{"12"}));
  EXPECT_TRUE(packet_entries("").empty());
  // A lone bar gives no entries, not one empty entry.
  EXPECT_TRUE(packet_entries("|").empty());
}

struct EntryCase {
  std::string entry;
  std::string opened;
  // Empty when the entry must be refused; the number is then not looked at.
  std::optional<std::string> collection;
  int number;
};

class CardEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(CardEntryTest, EntryGivesCollectionAndNumberOrNothing) {
  const auto& c = GetParam();
  const auto parsed = parse_card_entry(c.entry, c.opened);
  // Stops the test on a mismatch, so that *c.collection below is read only when it holds a value.
  ASSERT_EQ(parsed.has_value(), c.collection.has_value()) << c.entry;
  if (parsed) {
    EXPECT_EQ(parsed->collection_id, *c.collection);
    EXPECT_EQ(parsed->number, c.number);
  }
}

// A plain "57" belongs to the opened collection. In "3*57" the part before the star names the
// collection, whatever was opened, and is padded: 3 becomes 003 and 902 becomes 00902. Refused are
// zero, negative numbers, stray letters, a missing half, and 99999999999, which is too large for a
// 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Entries, CardEntryTest,
    ::testing::Values(
        EntryCase{"57", "003", "003", 57}, EntryCase{"10005", "001", "001", 10005},
        EntryCase{"3*57", "999", "003", 57}, EntryCase{"902*3", "902", "00902", 3},
        EntryCase{"1*9991", "901", "001", 9991}, EntryCase{"", "003", std::nullopt, 0},
        EntryCase{"abc", "003", std::nullopt, 0}, EntryCase{"12a", "003", std::nullopt, 0},
        EntryCase{"0", "003", std::nullopt, 0}, EntryCase{"-4", "003", std::nullopt, 0},
        EntryCase{"3*", "999", std::nullopt, 0}, EntryCase{"*5", "999", std::nullopt, 0},
        EntryCase{"3*x", "999", std::nullopt, 0},
        EntryCase{"99999999999", "003", std::nullopt, 0}));

// The parts are joined as given: the base must bring its final slash, the collection keeps its
// zeros, and the number is not padded.
TEST(CardNumbers, PictureAddressIsBaseCollectionAndNumber) {
  EXPECT_EQ(card_picture_address("https://cards.example/vrell/cards/", "003", 9991),
            "https://cards.example/vrell/cards/003/9991.jpg");
  EXPECT_EQ(card_picture_address("http://127.0.0.1:8080/vrell/cards/", "00902", 3),
            "http://127.0.0.1:8080/vrell/cards/00902/3.jpg");
}

} // namespace
} // namespace zelvane::catalogue
