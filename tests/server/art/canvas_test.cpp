/*
 * Checks edge coverage, blending, clipping and the star shape on small canvases, by filling shapes
 * and reading back pixels whose values can be worked out by hand.
 */
#include "server/art/canvas.hpp"

#include <gtest/gtest.h>

namespace zelvane::art {
namespace {

TEST(CanvasTest, AnEdgeThroughTheMiddleOfAPixelCoversHalfOfIt) {
  Canvas canvas(20, 4, {0, 0, 0, 0});
  // Pixel 10 spans 10 to 11, so an edge at 10.5 covers half of it.
  canvas.fill(box({0, 0, 10.5F, 4}), hex(0xFFFFFF));
  EXPECT_FLOAT_EQ(canvas.pixel(9, 1).a, 1.0F);
  EXPECT_NEAR(canvas.pixel(10, 1).a, 0.5F, 0.01F);
  EXPECT_FLOAT_EQ(canvas.pixel(11, 1).a, 0.0F);
}

TEST(CanvasTest, TranslucentPaintsBlendOverTransparencyKeepingTheirColour) {
  Canvas canvas(2, 2, {0, 0, 0, 0});
  canvas.fill(box({0, 0, 2, 2}), with_alpha(hex(0xFF0000), 0.5F));
  EXPECT_NEAR(canvas.pixel(0, 0).r, 1.0F, 1e-5F);
  EXPECT_NEAR(canvas.pixel(0, 0).a, 0.5F, 1e-5F);
  // Blue at 0.5 leaves half of the red's 0.5, so alpha is 0.5 + 0.25 = 0.75. Divided by that, blue
  // is 2/3 and red 1/3: the stored colour is not premultiplied.
  canvas.fill(box({0, 0, 2, 2}), with_alpha(hex(0x0000FF), 0.5F));
  const Colour mixed = canvas.pixel(1, 1);
  EXPECT_NEAR(mixed.a, 0.75F, 1e-5F);
  EXPECT_NEAR(mixed.r, 1.0F / 3, 1e-5F);
  EXPECT_NEAR(mixed.b, 2.0F / 3, 1e-5F);
}

TEST(CanvasTest, AClipKeepsFillsInsideIt) {
  Canvas canvas(20, 20, {0, 0, 0, 1});
  canvas.set_clip(circle({10, 10}, 5));
  canvas.fill(box({0, 0, 20, 20}), hex(0xFFFFFF));
  // A clip stays in force until it is cleared, which the later corner fill proves.
  canvas.set_clip(std::nullopt);
  EXPECT_FLOAT_EQ(canvas.pixel(10, 10).g, 1.0F);
  EXPECT_FLOAT_EQ(canvas.pixel(1, 1).g, 0.0F);
  canvas.fill(box({0, 0, 3, 3}), hex(0xFFFFFF));
  EXPECT_FLOAT_EQ(canvas.pixel(1, 1).g, 1.0F);
}

TEST(CanvasTest, AStarIsFilledAtItsHeartAndLeftEmptyBetweenItsTips) {
  Canvas canvas(100, 100, {0, 0, 0, 0});
  // Both outer points checked lie about 35 from the centre, so direction decides between them, not
  // distance.
  canvas.fill(star({50, 50}, 5, 40, 15, 0), hex(0xFFFFFF));
  EXPECT_FLOAT_EQ(canvas.pixel(50, 50).a, 1.0F);
  EXPECT_FLOAT_EQ(canvas.pixel(50, 15).a, 1.0F); // inside the top tip
  EXPECT_FLOAT_EQ(canvas.pixel(70, 22).a, 0.0F); // between the first two tips
}

} // namespace
} // namespace zelvane::art
