/*
 * Draws a test screen offscreen and samples pixels of the result to check fills, turns, layering,
 * opacity, tints, text and letterboxing. A test loads the screen, may change some elements, draws,
 * and then looks at single points or at the box of bright pixels in a region. Expected positions
 * are worked out from the layout in output pixels, so changing the layout file moves them too.
 */
#include "render_fixture.hpp"

#include <vector>

namespace zelvane::testing {
namespace {

// The test screen drawn at 540 x 960: half a pixel per canvas unit, y turned down.
struct PixelCase {
  const char* what = "";
  int x = 0;
  int y = 0;
  Rgb expected;
};

TEST_F(RenderTest, TheTestScreenDrawsEachElementWhereItStands) {
  const auto picture = draw(test_screen());
  ASSERT_EQ(picture.width, 540);
  ASSERT_EQ(picture.height, 960);
  // Points come in pairs where they can: one that must be painted and one that a likely mistake
  // would paint as well. 350,280 is covered only if the turn is ignored, and 370,630 only if the
  // child's offset is not scaled with its group. Half-opaque white over black is 255 * 0.5, about
  // 128, and the grey 102 under a glow of 1.5 is 153.
  const std::vector<PixelCase> cases = {
      {"a red panel at its centre", 135, 240, {255, 0, 0}},
      {"a red panel near its corner", 62, 192, {255, 0, 0}},
      {"beside the red panel", 50, 240, {0, 0, 0}},
      {"the filled half of a bar at 0.5", 330, 240, {0, 0, 255}},
      {"the cut half of a bar at 0.5", 480, 240, {0, 0, 0}},
      {"a bar of negative fill", 270, 830, {0, 0, 0}},
      {"a wide panel turned 90 degrees, above its centre", 270, 200, {0, 255, 255}},
      {"where the wide panel would reach unturned", 350, 280, {0, 0, 0}},
      {"a later sibling over an earlier one", 150, 720, {255, 255, 0}},
      {"the earlier sibling where it is not covered", 70, 720, {0, 255, 0}},
      {"white at half opacity over black", 405, 720, {128, 128, 128}},
      {"a grey panel", 135, 880, {102, 102, 102}},
      {"the same grey with a glow of 1.5", 405, 880, {153, 153, 153}},
      {"a child of a half-scaled group, offset by half", 320, 630, {255, 0, 255}},
      {"beyond the child's half-scaled size", 350, 630, {0, 0, 0}},
      {"where an unscaled offset would put the child", 370, 630, {0, 0, 0}},
      {"the left of a picture asset, stretched", 45, 80, {255, 0, 0}},
      {"the right of a picture asset, stretched", 225, 80, {0, 255, 0}},
  };
  for (const auto& check : cases) {
    const auto actual = pixel(picture, check.x, check.y);
    // The default tolerance of 3 per channel absorbs the rounding of blending, such as 127 in
    // place of 128.
    EXPECT_TRUE(close_to(actual, check.expected))
        << check.what << ": at " << check.x << "," << check.y << " found " << describe(actual)
        << ", expected " << describe(check.expected);
  }
}

TEST_F(RenderTest, AHiddenTextDrawsNothing) {
  auto& screen = test_screen();
  // Looked at twice, dark and then bright after show(). Without the second look, a region in the
  // wrong place would pass the first one unnoticed.
  const Box region{300, 790, 500, 840};
  EXPECT_TRUE(bright_box(draw(screen), region).empty());
  screen.get("HiddenText").show();
  EXPECT_FALSE(bright_box(draw(screen), region).empty());
}

TEST_F(RenderTest, AMissingPictureDrawsTheErrorPicture) {
  const auto picture = draw(test_screen());
  // The region holds 91 x 41 = 3731 pixels. Counting the magenta ones, not sampling one point,
  // keeps the test independent of where in the error picture that colour lies.
  EXPECT_GT(count_close(picture, {360, 60, 450, 100}, {255, 0, 255}), 100);
}

TEST_F(RenderTest, ADownloadedPictureIsDrawnFromTheDownloadersFile) {
  // Plays the downloader: one address has a file, and the rest have none. It is set before draw(),
  // which builds the renderer from it.
  m_downloaded = [this](std::string_view address) -> std::optional<std::filesystem::path> {
    if (address == "https://cards.example/001/5.jpg") {
      return assets() / "halves.png";
    }
    return std::nullopt;
  };
  auto& screen = test_screen();
  screen.get("Missing").set_picture("https://cards.example/001/5.jpg");
  auto picture = draw(screen);
  // Red on the left and green on the right can only come from halves.png, not from the magenta
  // error picture.
  EXPECT_TRUE(close_to(pixel(picture, 365, 80), {255, 0, 0})) << describe(pixel(picture, 365, 80));
  EXPECT_TRUE(close_to(pixel(picture, 445, 80), {0, 255, 0})) << describe(pixel(picture, 445, 80));

  // An address that has no file is drawn like a missing asset, even though the same element has
  // just shown a picture.
  screen.get("Missing").set_picture("https://cards.example/001/6.jpg");
  picture = draw(screen);
  EXPECT_GT(count_close(picture, {360, 60, 450, 100}, {255, 0, 255}), 100);
}

TEST_F(RenderTest, ATintMultipliesThePicture) {
  auto& screen = test_screen();
  screen.get("Halves").set_colour({0.5F, 1.0F, 1.0F, 1.0F});
  const auto picture = draw(screen);
  // Red becomes 255 * 0.5, about 128. The green half holds no red to lose, so it stays as it was.
  EXPECT_TRUE(close_to(pixel(picture, 45, 80), {128, 0, 0})) << describe(pixel(picture, 45, 80));
  EXPECT_TRUE(close_to(pixel(picture, 225, 80), {0, 255, 0})) << describe(pixel(picture, 225, 80));
}

// The label's rectangle: 600 x 150 units around the canvas's centre.
constexpr Box k_label{120, 442, 420, 518};

TEST_F(RenderTest, TextIsDrawnCentredInItsRectangle) {
  // The region spans the full width and reaches beyond the label above and below, so letters that
  // spill out of its rectangle are found and fail the checks.
  const auto letters = bright_box(draw(test_screen()), {0, 400, 539, 560});
  ASSERT_FALSE(letters.empty());
  EXPECT_GE(letters.left, k_label.left);
  EXPECT_LE(letters.right, k_label.right);
  EXPECT_GE(letters.top, k_label.top);
  EXPECT_LE(letters.bottom, k_label.bottom);
  // The rectangle's centre is (120 + 420) / 2 = 270 and (442 + 518) / 2 = 480. The slack is for
  // the letters' own uneven margins, which are larger vertically.
  EXPECT_NEAR((letters.left + letters.right) / 2.0, 270.0, 4.0);
  EXPECT_NEAR((letters.top + letters.bottom) / 2.0, 480.0, 6.0);
}

TEST_F(RenderTest, TextAlignPutsTheLinesAtTheSides) {
  auto& screen = test_screen();
  auto& label = screen.get("Label");
  label.set_text_align(TextAlign::left);
  const auto left = bright_box(draw(screen), {0, 400, 539, 560});
  label.set_text_align(TextAlign::right);
  const auto right = bright_box(draw(screen), {0, 400, 539, 560});
  ASSERT_FALSE(left.empty());
  ASSERT_FALSE(right.empty());
  EXPECT_NEAR(left.left, k_label.left, 4);
  EXPECT_NEAR(right.right, k_label.right, 4);
  // The same letters must keep their width, since alignment may only move the line.
  EXPECT_NEAR(left.right - left.left, right.right - right.left, 1);
}

TEST_F(RenderTest, TextSizeAndWrappingShapeTheLetters) {
  auto& screen = test_screen();
  auto& label = screen.get("Label");
  const auto normal = bright_box(draw(screen), {0, 400, 539, 560});
  label.set_text_size(96.0F);
  // A taller region than before, so that the larger letters are not cut off by the search itself.
  const auto large = bright_box(draw(screen), {0, 380, 539, 580});
  label.set_text_size(48.0F);
  label.set_text("one two three four five six seven eight");
  const auto wrapped = bright_box(draw(screen), {0, 380, 539, 580});
  // Asserted before the ratio is taken, because the height of an empty box is meaningless: here -1
  // - 561 + 1 = -561.
  ASSERT_FALSE(normal.empty());
  const auto height = [](const Box& box) { return box.bottom - box.top + 1; };
  // A ratio of 2 rests on the layout giving the label a size of 48, half of 96.
  EXPECT_NEAR(static_cast<double>(height(large)) / height(normal), 2.0, 0.3);
  EXPECT_GE(wrapped.left, k_label.left);
  EXPECT_LE(wrapped.right, k_label.right);
  // At the same size as `normal`, only a break into several lines can more than double the height.
  EXPECT_GT(height(wrapped), 2 * height(normal));
}

TEST_F(RenderTest, MarkupColoursItsPartOfTheText) {
  auto& screen = test_screen();
  screen.get("Label").set_text("<color=#f00>red</color> white");
  const auto picture = draw(screen);
  EXPECT_GT(count_close(picture, k_label, {255, 0, 0}), 20);
  EXPECT_GT(count_close(picture, k_label, {255, 255, 255}), 20);
  // The last two of eight digits are the alpha, and 00 makes the letters fully transparent, so no
  // pixel passes the brightness threshold.
  screen.get("Label").set_text("<color=#ff000000>unseen</color>");
  EXPECT_TRUE(bright_box(draw(screen), k_label).empty());
}

TEST_F(RenderTest, AWiderOutputLetterboxesTheCanvas) {
  // Built here because the fixture's renderer keeps its default size. The height sets the scale,
  // as 960 / 1920 = 0.5 is less than 800 / 1080, about 0.74.
  sdl::OffscreenRenderer wide(sdl::AssetSources{assets(), {}}, 800, 960);
  auto& screen = test_screen();
  wide.draw(screen);
  const auto picture = wide.picture();
  // The canvas is 540 pixels wide, 130 from each side.
  EXPECT_TRUE(close_to(pixel(picture, 135 + 130, 240), {255, 0, 0}));
  // The panel's row again, but at a column inside the left bar.
  EXPECT_TRUE(close_to(pixel(picture, 60, 240), {0, 0, 0}));
  // Nothing spills into the bars: a panel across the whole width stops at the canvas.
  screen.get("Red").set_size({3000.0F, 200.0F});
  wide.draw(screen);
  const auto spilled = wide.picture();
  // The canvas covers the columns from 130 up to 130 + 540 = 670, so 131 is just inside it, and
  // 128 and 672 are just outside.
  EXPECT_TRUE(close_to(pixel(spilled, 131, 240), {255, 0, 0}));
  EXPECT_TRUE(close_to(pixel(spilled, 128, 240), {0, 0, 0}));
  EXPECT_TRUE(close_to(pixel(spilled, 672, 240), {0, 0, 0}));
}

} // namespace
} // namespace zelvane::testing
