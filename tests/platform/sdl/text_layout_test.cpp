/*
 * Checks how styled text is broken into lines and placed: wrapping, alignment, blank lines, mixed
 * sizes and spaces. The tests use made-up font metrics with round numbers, so the expected
 * positions can be worked out by hand and need no font file. Positions are top left corners, with
 * y growing downward from the first line.
 */
#include "platform/sdl/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::sdl {
namespace {

// Every character is half the size wide; the ascent is 0.75 of the size, a line the size.
class EvenMetrics final : public FontMetrics {
public:
  // Counts bytes, not characters, so the texts here must be plain ASCII. At size 20 "one" is 3 *
  // 20 / 2 = 30 wide.
  float width(std::string_view text, int pixel_size) override {
    return static_cast<float>(text.size()) * static_cast<float>(pixel_size) / 2.0F;
  }
  float ascent(int pixel_size) override { return static_cast<float>(pixel_size) * 0.75F; }
  float line_height(int pixel_size) override { return static_cast<float>(pixel_size); }
};

struct Piece {
  std::string text;
  float x = 0.0F;
  float y = 0.0F;
};

// Keeps just the text and the corner of each piece, which is what the tests compare.
std::vector<Piece> pieces_of(const TextBlock& block) {
  std::vector<Piece> pieces;
  for (const auto& piece : block.pieces) {
    pieces.push_back({piece.text, piece.top_left.x, piece.top_left.y});
  }
  return pieces;
}

std::vector<StyledRun> plain(const std::string& text) { return {{text, {}, 20}}; }

TEST(TextLayout, WrapsAtWordsAndPlacesEachLineByTheAlignment) {
  EvenMetrics metrics;
  // 10 pixels a character: "one two" is 70 wide, "three" 50.
  struct Case {
    TextAlign align;
    std::vector<float> xs;
  };
  // The whole text would be 13 * 10 = 130 wide, over the limit of 100, so "three" wraps. The room
  // left beside the lines is 100 - 70 = 30 and 100 - 50 = 50; centring uses half of it, 15 and 25,
  // and right alignment all of it.
  const std::vector<Case> cases = {
      {TextAlign::left, {0.0F, 0.0F}},
      {TextAlign::center, {15.0F, 25.0F}},
      {TextAlign::right, {30.0F, 50.0F}},
  };
  for (const auto& check : cases) {
    const auto block = lay_out_text(plain("one two three"), 100.0F, check.align, metrics);
    const auto pieces = pieces_of(block);
    ASSERT_EQ(pieces.size(), 2U);
    EXPECT_EQ(pieces[0].text, "one two");
    EXPECT_EQ(pieces[1].text, "three");
    EXPECT_FLOAT_EQ(pieces[0].x, check.xs[0]);
    EXPECT_FLOAT_EQ(pieces[1].x, check.xs[1]);
    EXPECT_FLOAT_EQ(pieces[1].y, 20.0F);
    EXPECT_FLOAT_EQ(block.height, 40.0F);
  }
}

TEST(TextLayout, LineBreaksEmptyLinesAndLongWords) {
  EvenMetrics metrics;
  const auto block =
      lay_out_text(plain("a\n\nextraordinarily b"), 100.0F, TextAlign::left, metrics);
  const auto pieces = pieces_of(block);
  ASSERT_EQ(pieces.size(), 3U);
  EXPECT_EQ(pieces[0].text, "a");
  // The empty line takes its height; the long word overflows its own line.
  EXPECT_EQ(pieces[1].text, "extraordinarily");
  // Two lines of 20 come before it, "a" and the empty one. At 15 * 10 = 150 the word is wider than
  // 100 but is not cut, and "b" goes to a fourth line, which makes the height 80.
  EXPECT_FLOAT_EQ(pieces[1].y, 40.0F);
  EXPECT_EQ(pieces[2].text, "b");
  EXPECT_FLOAT_EQ(block.height, 80.0F);
}

TEST(TextLayout, WithoutAWidthNothingWrapsAndLinesCentreOnTheMiddle) {
  EvenMetrics metrics;
  const auto pieces =
      pieces_of(lay_out_text(plain("one two three"), 0.0F, TextAlign::center, metrics));
  ASSERT_EQ(pieces.size(), 1U);
  EXPECT_EQ(pieces[0].text, "one two three");
  // With a width of 0 there is no box to centre in, so x 0 is the middle of the line: 130 wide, it
  // starts at -130 / 2 = -65.
  EXPECT_FLOAT_EQ(pieces[0].x, -65.0F);
}

TEST(TextLayout, StylesOnOneLineShareTheBaselineAndAWordMayChangeStyle) {
  EvenMetrics metrics;
  const std::vector<StyledRun> runs{
      {"big", {}, 40}, {"sm", {1.0F, 0.0F, 0.0F, 1.0F}, 20}, {"all x", {}, 20}};
  // The three styles add up to 110, over the limit of 95, yet the word stays on one line: a change
  // of style is no place to break, only a blank is.
  const auto block = lay_out_text(runs, 95.0F, TextAlign::left, metrics);
  const auto pieces = pieces_of(block);
  // "bigsmall" is one word in three styles: 60 + 20 + 30 wide, too wide to be joined by "x".
  ASSERT_EQ(pieces.size(), 4U);
  EXPECT_EQ(pieces[0].text, "big");
  EXPECT_EQ(pieces[1].text, "sm");
  EXPECT_EQ(pieces[2].text, "all");
  EXPECT_FLOAT_EQ(pieces[1].x, 60.0F);
  EXPECT_FLOAT_EQ(pieces[2].x, 80.0F);
  // Baseline at 30 (the big ascent): the small pieces' tops sit 15 lower.
  EXPECT_FLOAT_EQ(pieces[0].y, 0.0F);
  // The ascent at size 20 is 15, so a top at 30 - 15 = 15 puts the small letters on the shared
  // baseline.
  EXPECT_FLOAT_EQ(pieces[1].y, 15.0F);
  EXPECT_EQ(pieces[3].text, "x");
  EXPECT_FLOAT_EQ(pieces[3].y, 40.0F);
  // A line is as high as its largest style: 40 for the first, and 20 for the second, which holds
  // only "x".
  EXPECT_FLOAT_EQ(block.height, 60.0F);
}

TEST(TextLayout, BlanksAtWrapsAndLineEndsTakeNoRoomButAnIndentStays) {
  EvenMetrics metrics;
  // The first line keeps its indent and is 4 * 10 = 40 wide, so it starts at 50 - 40 = 10. "cd"
  // starts at 50 - 20 = 30; if the blanks after it counted, it would start at 10.
  const auto block = lay_out_text(plain("  ab   cd  "), 50.0F, TextAlign::right, metrics);
  const auto pieces = pieces_of(block);
  ASSERT_EQ(pieces.size(), 2U);
  EXPECT_EQ(pieces[0].text, "  ab");
  EXPECT_FLOAT_EQ(pieces[0].x, 10.0F);
  EXPECT_EQ(pieces[1].text, "cd");
  EXPECT_FLOAT_EQ(pieces[1].x, 30.0F);
}

} // namespace
} // namespace zelvane::sdl
