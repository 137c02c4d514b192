/*
 * Checks which collection and number pairs have a picture, what form it takes, and that its bytes
 * depend on the card alone. Two tables of cases feed the parameterised tests, one of pairs that
 * must be refused and one of pairs that must be drawn. The later tests also paint and encode cards
 * directly and compare the result with card_picture_jpeg byte for byte, so painting has to be
 * deterministic and both routes must use the same quality and lettering.
 */
#include "server/art/card_art.hpp"

#include "server/art/card_existence.hpp"
#include "server/art/card_painter.hpp"
#include "server/art/image_encoding.hpp"
#include "server/art/lettering.hpp"

#include "decoded_picture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace zelvane::art {
namespace {

using testing::decode_picture;

// The number is signed so that the tables can hold zero and negative values.
struct CardCase {
  std::string collection;
  int number;
};

// GoogleTest prints parameters through this operator; without it a failing case would show up as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const CardCase& card) {
  return out << card.collection << "/" << card.number;
}

class ImpossibleCardTest : public ::testing::TestWithParam<CardCase> {};

TEST_P(ImpossibleCardTest, HasNoPicture) {
  EXPECT_FALSE(card_picture_jpeg(GetParam().collection, GetParam().number).has_value());
}

// Many of these sit right beside a valid card: "003" goes up to 118, so 119 must fail. The odd
// collection names show that a near match such as "1", or a path built from valid names, is not
// accepted.
INSTANTIATE_TEST_SUITE_P(
    OutsideTheRangeTable, ImpossibleCardTest,
    ::testing::Values(CardCase{"004", 9991}, // "004" has the single ultra 9990
                      CardCase{"003", 119},  // one past the last normal card
                      CardCase{"008", 1},    // no such collection
                      CardCase{"00901", 5},  // mythicals stop one below the highest
                      CardCase{"00901", 0}, CardCase{"001", 0}, CardCase{"001", -1},
                      CardCase{"001", -9991}, CardCase{"001", 76}, CardCase{"001", 999},
                      CardCase{"001", 1051}, CardCase{"001", 9989}, CardCase{"001", 9996},
                      CardCase{"001", 10034}, CardCase{"00906", 1}, CardCase{"901", 1},
                      CardCase{"1", 1}, CardCase{"", 1}, CardCase{"001/../002", 1}));

class ExistingCardTest : public ::testing::TestWithParam<CardCase> {};

TEST_P(ExistingCardTest, IsAPortraitJpeg) {
  const auto bytes = card_picture_jpeg(GetParam().collection, GetParam().number);
  // The fatal check comes first because the lines below dereference the optional.
  ASSERT_TRUE(bytes.has_value());
  EXPECT_TRUE(testing::is_jpeg(*bytes));
  const auto picture = decode_picture(*bytes);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 300);
  EXPECT_EQ(picture->height, 420);
}

// These are accepted cards at the ends of their ranges, so a bound moved inwards by one shows up
// here.
INSTANTIATE_TEST_SUITE_P(BandEdges, ExistingCardTest,
                         ::testing::Values(CardCase{"001", 1}, CardCase{"003", 118},
                                           CardCase{"001", 1000}, CardCase{"003", 1075},
                                           CardCase{"004", 9990}, CardCase{"006", 9990},
                                           CardCase{"005", 9999}, CardCase{"001", 10000},
                                           CardCase{"005", 10036}, CardCase{"00901", 1},
                                           CardCase{"00905", 4}));

TEST(CardPictureTest, TheSameCardGivesTheSameBytesEveryTimeItIsDrawn) {
  Lettering& lettering = picture_lettering();
  const auto first =
      encode_jpeg(paint_card("002", catalogue::Band::ultra, 9991, lettering), k_card_jpeg_quality);
  const auto second =
      encode_jpeg(paint_card("002", catalogue::Band::ultra, 9991, lettering), k_card_jpeg_quality);
  // Two failed encodings would compare equal, so success is checked before equality.
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first, second);
  // This ties the public function to the direct route: the same card must give the same bytes
  // through either.
  EXPECT_EQ(card_picture_jpeg("002", 9991), first);
}

TEST(CardPictureTest, EveryCardHasItsOwnPicture) {
  const auto card = card_picture_jpeg("001", 10);
  ASSERT_TRUE(card.has_value());
  // The first comparison changes just the number and the second just the collection, so both must
  // affect the drawing.
  EXPECT_NE(card, card_picture_jpeg("001", 11));
  EXPECT_NE(card, card_picture_jpeg("002", 10));
}

TEST(CardPictureTest, ThreadsAskingAtOnceGetTheSameBytesAsOneThreadAlone) {
  const std::vector<CardCase> cards{{"003", 7}, {"003", 8}, {"005", 10010}, {"00903", 2}};
  // There is one answer list per thread, and the outer vector is not resized afterwards, so the
  // threads can append without a lock and their references stay valid.
  std::vector<std::vector<std::optional<std::string>>> seen(6);
  std::vector<std::thread> threads;
  threads.reserve(seen.size());
  for (auto& answers : seen) {
    threads.emplace_back([&cards, &answers] {
      for (const auto& card : cards) {
        answers.push_back(card_picture_jpeg(card.collection, card.number));
      }
    });
  }
  // The lists may be read only after the joins, which make the threads' writes visible here.
  for (auto& thread : threads) {
    thread.join();
  }
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // The reference picture is painted without card_picture_jpeg, on this thread. The band is
    // dereferenced unchecked, so the list above may hold only existing cards.
    const auto alone = encode_jpeg(
        paint_card(cards[i].collection, *existing_card_band(cards[i].collection, cards[i].number),
                   cards[i].number, picture_lettering()),
        k_card_jpeg_quality);
    ASSERT_TRUE(alone.has_value());
    for (const auto& answers : seen) {
      EXPECT_EQ(answers[i], alone) << cards[i];
    }
  }
}

} // namespace
} // namespace zelvane::art
