/*
 * Checks that pictures keep their pixels through PNG encoding and decoding, and that impossible
 * pictures and unreadable bytes give an empty result.
 */
#include "platform/sdl/base/png_codec.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zelvane {
namespace {

Picture sample() {
  // Three by two pixels with every kind of alpha, so that a lost channel or swapped order shows.
  return Picture{3, 2, {255, 0,  0,  255, 0,   255, 0,   128, 0, 0, 255, 0,
                        10,  20, 30, 40,  255, 255, 255, 255, 1, 2, 3,   254}};
}

// A valid one-pixel BMP: a picture format the loader knows that is not PNG.
std::string one_pixel_bmp() {
  // The two headers take 14 + 40 bytes, so the pixel starts at offset 54, and its 4 bytes bring
  // the file to 58.
  std::string bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,        // file header
                     40,  0,   0,  0, 1, 0, 0, 0, 1, 0, 0,  0, 1, 0, 24, 0, // info header
                     0,   0,   0,  0, 4, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0};
  // A BMP row is padded to a multiple of four bytes, hence the zero after the three colour bytes.
  bmp += std::string{'\x10', '\x20', '\x30', '\0'};
  return bmp;
}

TEST(PngCodecTest, APictureSurvivesEncodingAndDecoding) {
  const auto png = encode_png(sample());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(decode_png(*png), sample());
}

TEST(PngCodecTest, ALargerPictureSurvivesToo) {
  Picture picture{97, 61, {}};
  for (std::size_t i = 0; i < std::size_t{97} * 61 * 4; ++i) {
    // A row is 97 * 4 = 388 bytes, which is not a multiple of 251, so neighbouring rows differ and
    // shifted or swapped rows would show.
    picture.rgba.push_back(static_cast<std::uint8_t>(i * 7 % 251));
  }
  const auto png = encode_png(picture);
  ASSERT_TRUE(png);
  EXPECT_EQ(decode_png(*png), picture);
}

TEST(PngCodecTest, PicturesWithoutPixelsOrWithTheWrongNumberOfBytesAreNotEncoded) {
  EXPECT_FALSE(encode_png(Picture{}));
  EXPECT_FALSE(encode_png(Picture{0, 2, {}}));
  // -1 * -1 * 4 equals the 4 bytes given, so comparing the sizes is not enough to refuse this one.
  EXPECT_FALSE(encode_png(Picture{-1, -1, {1, 2, 3, 4}}));
  auto short_by_one = sample();
  short_by_one.rgba.pop_back();
  EXPECT_FALSE(encode_png(short_by_one));
}

TEST(PngCodecTest, BytesThatAreNotAPngDecodeToNothing) {
  ASSERT_TRUE(encode_png(sample()));
  const auto png = *encode_png(sample());
  auto damaged = png;
  // Changes one byte in the middle and leaves the signature and length right, so the damage can
  // only be noticed from the contents.
  damaged[png.size() / 2] = static_cast<char>(damaged[png.size() / 2] ^ 0x5a);
  for (const auto& bytes : {std::string{}, std::string("not a picture"), one_pixel_bmp(),
                            png.substr(0, 8), png.substr(0, png.size() / 2), damaged}) {
    EXPECT_FALSE(decode_png(bytes)) << bytes.size() << " bytes";
  }
}

} // namespace
} // namespace zelvane
