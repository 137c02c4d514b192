/*
 * Renders whole cards and single drawing pieces and compares them band by band, so that bands can
 * be told apart by frame colour, by outline and by number of marks. The colour test decodes
 * finished JPEGs, so it measures what is left after compression. The shape tests draw one piece in
 * white on an empty canvas and reduce it to a mask of covered pixels, which takes colour out of
 * the comparison.
 */
#include "server/art/band_dress.hpp"
#include "server/art/card_art.hpp"

#include "decoded_picture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace zelvane::art {
namespace {

using catalogue::Band;

// Masks in expect_shapes_differ are built in this order, so a mask's index also finds its band for
// the failure message.
constexpr std::array k_bands{Band::normal, Band::sup, Band::ultra, Band::high, Band::mythical};

// Mean and spread of each colour channel over the outer frame of a card picture.
std::array<double, 6> frame_statistics(const testing::DecodedPicture& picture) {
  // Sums of values and of squares are enough to get both mean and spread from one pass over the
  // pixels.
  std::array<double, 3> sum{};
  std::array<double, 3> squares{};
  int count = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // The frame is a ring 8 pixels wide: in a picture 300 wide, columns 0 to 7 and 292 to 299
      // belong to it in any row.
      const bool frame = x < 8 || y < 8 || x >= picture.width - 8 || y >= picture.height - 8;
      if (!frame) {
        continue;
      }
      for (std::size_t channel = 0; channel < 3; ++channel) {
        const double value = picture.at(x, y).at(channel) / 255.0;
        sum.at(channel) += value;
        squares.at(channel) += value * value;
      }
      ++count;
    }
  }
  std::array<double, 6> statistics{};
  for (std::size_t channel = 0; channel < 3; ++channel) {
    const double mean = sum.at(channel) / count;
    statistics.at(channel) = mean;
    // The variance is the mean of the squares less the square of the mean. For a flat channel
    // rounding can push that just below zero, and the clamp keeps the square root from giving NaN.
    // Means fill slots 0 to 2, spreads 3 to 5.
    statistics.at(channel + 3) =
        std::sqrt(std::max(0.0, squares.at(channel) / count - mean * mean));
  }
  return statistics;
}

TEST(BandLookTest, TheFramesOfTheBandsDifferInColour) {
  // One card of each band, the mythical from a special collection.
  const std::array<std::pair<std::string, int>, 5> cards{
      {{"001", 1}, {"001", 1000}, {"001", 9991}, {"001", 10001}, {"00901", 1}}};
  std::vector<std::array<double, 6>> statistics;
  for (const auto& [collection, number] : cards) {
    const auto bytes = card_picture_jpeg(collection, number);
    ASSERT_TRUE(bytes.has_value());
    const auto picture = testing::decode_picture(*bytes);
    ASSERT_TRUE(picture.has_value());
    statistics.push_back(frame_statistics(*picture));
  }
  for (std::size_t a = 0; a < statistics.size(); ++a) {
    for (std::size_t b = a + 1; b < statistics.size(); ++b) {
      double distance = 0;
      for (std::size_t i = 0; i < 6; ++i) {
        distance += std::pow(statistics.at(a).at(i) - statistics.at(b).at(i), 2);
      }
      // The limit is on the straight-line distance between six numbers. Means that differ by 0.06
      // in each of three channels, with equal spreads, give sqrt(3 * 0.0036), about 0.104, and
      // just pass.
      EXPECT_GT(std::sqrt(distance), 0.1)
          << cards.at(a).first << "/" << cards.at(a).second << " vs " << cards.at(b).first << "/"
          << cards.at(b).second;
    }
  }
}

// Which pixels of a 300 x 420 card a drawing covers, whatever its colour.
std::vector<bool> coverage(const std::function<void(Canvas&)>& draw) {
  // The canvas starts fully transparent, so alpha alone tells where something was drawn.
  Canvas canvas(300, 420, {0, 0, 0, 0});
  draw(canvas);
  std::vector<bool> covered;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // An edge pixel counts once it is more than half covered. Pixels are appended row by row, so
      // (x, y) lands at y * 300 + x, which the mark count below relies on.
      covered.push_back(canvas.pixel(x, y).a > 0.5F);
    }
  }
  return covered;
}

int differing(const std::vector<bool>& a, const std::vector<bool>& b) {
  int count = 0;
  // The length comes from the first mask alone, so both must be from canvases of one size, as
  // coverage() ensures.
  for (std::size_t i = 0; i < a.size(); ++i) {
    count += a[i] != b[i] ? 1 : 0;
  }
  return count;
}

// Every pair of bands must differ in at least `pixels` of the drawing's outline.
void expect_shapes_differ(const std::function<void(Canvas&, Band)>& draw, int pixels) {
  std::vector<std::vector<bool>> masks;
  masks.reserve(k_bands.size());
  for (const Band band : k_bands) {
    masks.push_back(coverage([&](Canvas& canvas) { draw(canvas, band); }));
  }
  for (std::size_t a = 0; a < masks.size(); ++a) {
    // Starting at a + 1 leaves out a band against itself and mirrored pairs: five bands give ten
    // comparisons.
    for (std::size_t b = a + 1; b < masks.size(); ++b) {
      EXPECT_GE(differing(masks[a], masks[b]), pixels)
          << band_label(k_bands.at(a)) << " vs " << band_label(k_bands.at(b));
    }
  }
}

TEST(BandLookTest, EachBandHasItsOwnArtWindowShape) {
  expect_shapes_differ(
      [](Canvas& canvas, Band band) {
        canvas.fill(art_window(band, {22, 58, 278, 300}), hex(0xFFFFFF));
      },
      400);
}

TEST(BandLookTest, EachBandHasItsOwnLabelPlateShape) {
  expect_shapes_differ(
      [](Canvas& canvas, Band band) {
        canvas.fill(label_plate(band, {82, 313, 218, 347}), hex(0xFFFFFF));
      },
      60);
}

TEST(BandLookTest, EachBandHasItsOwnRowOfPips) {
  expect_shapes_differ(
      [](Canvas& canvas, Band band) {
        draw_pips(canvas, band, {150, 393}, hex(0xFFFFFF));
      },
      40);
}

// The number of marks ranks the bands from the commonest to the rarest.
TEST(BandLookTest, MoreMarksForARarerBand) {
  constexpr int k_row = 393;
  const auto marks = [](Band band) {
    const auto covered = coverage([band](Canvas& canvas) {
      draw_pips(canvas, band, {150, k_row}, hex(0xFFFFFF));
    });
    constexpr std::size_t k_width = 300;
    // Row 393 runs through the height the pips are drawn at and begins at index 393 * 300 =
    // 117900.
    constexpr auto k_row_start = static_cast<std::size_t>(k_row) * k_width;
    int runs = 0;
    for (std::size_t x = 0; x < k_width; ++x) {
      const auto at = k_row_start + x;
      // A mark is counted at its left edge, where a covered pixel follows an uncovered one. The
      // test for x == 0 keeps the first column from looking at the last pixel of the row above.
      runs += covered[at] && (x == 0 || !covered[at - 1]) ? 1 : 0;
    }
    return runs;
  };
  std::vector<int> counts;
  // This is the ranking under test, and it puts high before ultra, unlike k_bands.
  for (const Band band : {Band::normal, Band::sup, Band::high, Band::ultra, Band::mythical}) {
    counts.push_back(marks(band));
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5}));
}

} // namespace
} // namespace zelvane::art
