/*
 * Checks the pack pictures by record name: which names are accepted, their size and transparency,
 * and that a pack's two halves add up to the whole. The ending of a name selects the part, with
 * "-0" for the strip that tears off and "-1" for the body. Some tests also call paint_pack and
 * encode_png directly, to compare fresh bytes with those from pack_picture_png.
 */
#include "server/art/card_art.hpp"

#include "server/art/image_encoding.hpp"
#include "server/art/pack_painter.hpp"

#include "decoded_picture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zelvane::art {
namespace {

using testing::decode_picture;

class PackRecordTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PackRecordTest, IsAPortraitPngWithATransparentSurround) {
  const auto bytes = pack_picture_png(GetParam());
  ASSERT_TRUE(bytes.has_value());
  EXPECT_TRUE(testing::is_png(*bytes));
  const auto picture = decode_picture(*bytes);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 360);
  EXPECT_EQ(picture->height, 600);
  // Index 3 is alpha. (0, 0) and (359, 599) are opposite corners, which the pack's outline must
  // leave clear.
  EXPECT_EQ(picture->at(0, 0)[3], 0);
  EXPECT_EQ(picture->at(359, 599)[3], 0);
}

// The whole pack is "001" for one kind of record but "901-", with a dash, for another; "999"
// appears just as halves.
INSTANTIATE_TEST_SUITE_P(Records, PackRecordTest,
                         ::testing::Values("001", "004", "007", "901-", "905-", "001-0", "007-1",
                                           "903-0", "903-1", "999-0", "999-1"));

class UnknownRecordTest : public ::testing::TestWithParam<std::string> {};

TEST_P(UnknownRecordTest, HasNoPicture) { EXPECT_FALSE(pack_picture_png(GetParam()).has_value()); }

// Many are near misses of accepted names: "901" lacks its dash, "003-" has one too many, "999"
// names no half, and "001 " ends in a space.
INSTANTIATE_TEST_SUITE_P(Records, UnknownRecordTest,
                         ::testing::Values("008", "000", "901", "906-", "999", "003-2", "003-",
                                           "-0", "008-0", "00901", "news-1", "001 ", "007dos2",
                                           "006dos", "", "../001"));

TEST(PackPictureTest, TheCardBackIsCardSizedAndOpaque) {
  const auto bytes = pack_picture_png("007dos");
  ASSERT_TRUE(bytes.has_value());
  const auto picture = decode_picture(*bytes);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 300);
  EXPECT_EQ(picture->height, 420);
  // Unlike a pack, the card back is filled right into its corner.
  EXPECT_EQ(picture->at(0, 0)[3], 255);
  EXPECT_EQ(picture->at(150, 210)[3], 255);
}

TEST(PackPictureTest, TheTwoBoosterHalvesLaidOverEachOtherMakeTheWholePack) {
  const auto whole = decode_picture(*pack_picture_png("003"));
  const auto strip = decode_picture(*pack_picture_png("003-0"));
  const auto body = decode_picture(*pack_picture_png("003-1"));
  ASSERT_TRUE(whole && strip && body);
  int strip_pixels = 0;
  int body_pixels = 0;
  for (int y = 0; y < whole->height; ++y) {
    for (int x = 0; x < whole->width; ++x) {
      // A tear pixel split as 128 and 127 adds up to 255. The three alphas are rounded to bytes
      // separately, so the sum may be off by 2. The fatal check stops at the first bad pixel
      // instead of reporting up to 216000 of them.
      const int sum = strip->at(x, y)[3] + body->at(x, y)[3];
      // Only the anti-aliased tear line may share a pixel between the halves.
      ASSERT_NEAR(sum, whole->at(x, y)[3], 2) << x << "," << y;
      // Any alpha above zero counts, so a pixel on the tear line is counted for both halves.
      strip_pixels += strip->at(x, y)[3] > 0 ? 1 : 0;
      body_pixels += body->at(x, y)[3] > 0 ? 1 : 0;
      // Where the strip is fully opaque the body has nothing left to add.
      if (strip->at(x, y)[3] == 255) {
        EXPECT_EQ(body->at(x, y)[3], 0);
      }
    }
  }
  // The strip is the narrow top that tears off; the body keeps most of the pack.
  EXPECT_GT(strip_pixels, 0);
  EXPECT_GT(body_pixels, 4 * strip_pixels);
  // The centre of the pack belongs to the body and a point near the top to the strip, so swapped
  // halves would fail here.
  EXPECT_EQ(strip->at(180, 300)[3], 0);
  EXPECT_EQ(body->at(180, 40)[3], 0);
}

TEST(PackPictureTest, ThePackOfARecordIsTheSameBytesEveryTimeItIsDrawn) {
  // The painter takes the bare "902" and the part separately, whereas the record name for the same
  // picture is "902-".
  const auto first = encode_png(*paint_pack("902", PackPart::whole, picture_lettering()));
  const auto second = encode_png(*paint_pack("902", PackPart::whole, picture_lettering()));
  // Two failed encodings would be equal, so success is checked first.
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first, second);
  EXPECT_EQ(pack_picture_png("902-"), first);
}

TEST(PackPictureTest, EachPackHasItsOwnPicture) {
  EXPECT_NE(pack_picture_png("001"), pack_picture_png("002"));
  EXPECT_NE(pack_picture_png("901-"), pack_picture_png("902-"));
  // Both are body halves, so the difference must come from the pack and not from the part.
  EXPECT_NE(pack_picture_png("999-1"), pack_picture_png("001-1"));
}

} // namespace
} // namespace zelvane::art
