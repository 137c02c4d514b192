/*
 * Fixes the exact text given to floats, vectors, colours, booleans and line breaks, and the number
 * of frames that cover a span of seconds.
 */
#include "platform/headless/headless_clock.hpp"
#include "platform/headless/value_format.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace zelvane {
namespace {

struct FloatCase {
  float value;
  const char* text;
};

class FloatFormat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormat, IsTheShortestTextThatReadsBackToTheSameFloat) {
  EXPECT_EQ(format_float(GetParam().value), GetParam().text);
  // Reading the text back guards against one that is short but names a neighbouring float.
  EXPECT_EQ(std::stof(format_float(GetParam().value)), GetParam().value);
}

// Covers both notations: 16777216 stays in plain digits, while very small and very large values
// take an exponent.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatFormat,
    ::testing::Values(FloatCase{1.0F, "1"}, FloatCase{0.69F, "0.69"},
                      FloatCase{1.127273F, "1.127273"}, FloatCase{-2.5F, "-2.5"},
                      FloatCase{0.1F, "0.1"}, FloatCase{1e-5F, "1e-05"},
                      FloatCase{16777216.0F, "16777216"},
                      FloatCase{std::numeric_limits<float>::max(), "3.4028235e+38"}));

TEST(ValueFormat, VectorsColoursAndBooleans) {
  EXPECT_EQ(format_vector(Vec3{0.0F, 1.0F, 1.0F}), "0 1 1");
  EXPECT_EQ(format_vector(Vec2{600.0F, 120.5F}), "600 120.5");
  EXPECT_EQ(format_colour(Colour{1.0F, 0.5F, 0.25F, 1.0F}), "1 0.5 0.25 1");
  EXPECT_EQ(format_bool(true), "true");
  EXPECT_EQ(format_bool(false), "false");
}

TEST(ValueFormat, LineBreaksAreWrittenAsBackslashN) {
  // Each line break becomes a backslash and an "n", which keeps the result on one line; markup
  // passes through unchanged.
  EXPECT_EQ(format_text("first\nsecond\n"), "first\\nsecond\\n");
  EXPECT_EQ(format_text("<color=#faff>x</color>"), "<color=#faff>x</color>");
}

TEST(HeadlessClock, FramesCoverTheSecondsAskedFor) {
  EXPECT_EQ(headless_frames_for(1.0), 60);
  EXPECT_EQ(headless_frames_for(0.5), 30);
  // At 60 frames a second, 0.01 seconds is 0.6 of a frame and is rounded up to 1, while 0.1
  // seconds must give exactly 6. Zero and negative spans give no frames.
  EXPECT_EQ(headless_frames_for(0.01), 1);
  EXPECT_EQ(headless_frames_for(0.1), 6);
  EXPECT_EQ(headless_frames_for(0.0), 0);
  EXPECT_EQ(headless_frames_for(-1.0), 0);
}

} // namespace
} // namespace zelvane
