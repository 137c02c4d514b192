/*
 * Checks the mapping between window pixels and a canvas of 1080 x 1920 units: the scale that fits
 * the whole canvas, the origin that centres it, and the conversions in both directions.
 */
#include "platform/sdl/letterbox.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zelvane::sdl {
namespace {

struct LetterboxCase {
  const char* what = "";
  float width = 0.0F;
  float height = 0.0F;
  float scale = 0.0F;
  Vec2 origin;
};

TEST(Letterbox, TheCanvasFitsWhole) {
  // The scale is the smaller of width / 1080 and height / 1920, and the origin is half of the room
  // left over. For 1920 x 1080 the scale is 1080 / 1920 = 0.5625, the canvas is 607.5 pixels wide,
  // and (1920 - 607.5) / 2 = 656.25.
  const std::vector<LetterboxCase> cases = {
      {"the window's own shape", 540.0F, 960.0F, 0.5F, {0.0F, 0.0F}},
      {"the canvas's size", 1080.0F, 1920.0F, 1.0F, {0.0F, 0.0F}},
      {"a square: bars left and right", 960.0F, 960.0F, 0.5F, {210.0F, 0.0F}},
      {"a tall strip: bars above and below", 540.0F, 1200.0F, 0.5F, {0.0F, 120.0F}},
      {"a landscape screen", 1920.0F, 1080.0F, 0.5625F, {656.25F, 0.0F}},
  };
  for (const auto& check : cases) {
    const Letterbox box(check.width, check.height);
    EXPECT_FLOAT_EQ(box.scale(), check.scale) << check.what;
    EXPECT_FLOAT_EQ(box.origin().x, check.origin.x) << check.what;
    EXPECT_FLOAT_EQ(box.origin().y, check.origin.y) << check.what;
  }
}

TEST(Letterbox, WindowPixelsMapToCanvasUnitsWithYUp) {
  const Letterbox box(960.0F, 960.0F);
  struct Point {
    Vec2 pixel;
    Vec2 canvas;
  };
  // Here the scale is 0.5 and the left bar 210 wide, so pixel x 750 is (750 - 210) / 0.5 = 1080,
  // and pixel y 0 is (960 - 0) / 0.5 = 1920.
  const std::vector<Point> points = {
      {{480.0F, 480.0F}, {540.0F, 960.0F}}, // the centres
      {{210.0F, 960.0F}, {0.0F, 0.0F}},     // the canvas's bottom left
      {{750.0F, 0.0F}, {1080.0F, 1920.0F}}, // its top right
      {{0.0F, 480.0F}, {-420.0F, 960.0F}},  // in the left bar: off the canvas
  };
  for (const auto& point : points) {
    const auto canvas = box.to_canvas(point.pixel);
    EXPECT_FLOAT_EQ(canvas.x, point.canvas.x);
    EXPECT_FLOAT_EQ(canvas.y, point.canvas.y);
    const auto back = box.to_pixels(point.canvas);
    EXPECT_FLOAT_EQ(back.x, point.pixel.x);
    EXPECT_FLOAT_EQ(back.y, point.pixel.y);
  }
}

TEST(Letterbox, AnEmptyWindowMapsEverythingToTheOrigin) {
  const Letterbox box(0.0F, 0.0F);
  EXPECT_FLOAT_EQ(box.scale(), 0.0F);
  // Dividing by a scale of 0 would give infinity, so this size needs its own answer.
  EXPECT_EQ(box.to_canvas({10.0F, 10.0F}), (Vec2{0.0F, 0.0F}));
}

} // namespace
} // namespace zelvane::sdl
