/*
 * Draws text on transparent canvases and looks at which columns received ink, while a memory sink
 * attached to the shared log collects warnings. Without a usable font, drawing must leave the
 * canvas empty and warn once, however often it is called. With a system font, the ink shows
 * whether text is centred and kept within its width.
 */
#include "server/art/lettering.hpp"

#include "platform/core/log.hpp"
#include "server/art/font_search.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace zelvane::art {
namespace {

// Catches what the lettering writes to the log while a test runs.
class LetteringTest : public ::testing::Test {
protected:
  // The log outlives the test, so the sink added here has to be taken off again in TearDown, or
  // later tests would go on writing to it.
  void SetUp() override { log().add_sink(m_sink); }
  void TearDown() override { log().remove_sink(m_sink); }

  int warnings() const {
    int count = 0;
    for (const auto& line : m_sink->lines()) {
      count += line.level == LogLevel::warning ? 1 : 0;
    }
    return count;
  }

  // GoogleTest builds a new fixture for each test, so the count of warnings starts at zero.
  std::shared_ptr<MemoryLogSink> m_sink = std::make_shared<MemoryLogSink>();
};

// The columns that hold any drawn pixel: [first, last], or {-1, -1} for none.
std::pair<int, int> inked_columns(const Canvas& canvas) {
  std::pair<int, int> columns{-1, -1};
  // Columns are scanned from left to right, so the first hit fixes the left end and later hits
  // move the right end. One inked pixel settles a column, hence the break.
  for (int x = 0; x < canvas.width(); ++x) {
    for (int y = 0; y < canvas.height(); ++y) {
      // Even the faintest edge pixel counts as ink, so the measured width is the widest reading.
      if (canvas.pixel(x, y).a > 0) {
        columns.first = columns.first < 0 ? x : columns.first;
        columns.second = x;
        break;
      }
    }
  }
  return columns;
}

TEST_F(LetteringTest, WithoutAFontNothingIsDrawnAndOneWarningSaysWhy) {
  Lettering lettering(std::nullopt);
  Canvas canvas(200, 60, {0, 0, 0, 0});
  lettering.draw(canvas, "ULTRA", {100, 30}, TextStyle::plain(20, hex(0xFFFFFF)));
  // A second, different text shows that the warning is given once per Lettering and not once per
  // text.
  lettering.draw(canvas, "HIGH", {100, 30}, TextStyle::plain(20, hex(0xFFFFFF)));
  EXPECT_FALSE(lettering.has_font());
  EXPECT_EQ(inked_columns(canvas).first, -1);
  EXPECT_EQ(warnings(), 1);
}

TEST_F(LetteringTest, AFileThatIsNoFontIsTreatedAsNoFont) {
  const auto path = std::filesystem::temp_directory_path() / "zelvane-lettering-not-a-font.ttf";
  std::ofstream(path) << "not a font";
  {
    // The inner block ends the life of the lettering before its file is removed.
    Lettering lettering(path);
    Canvas canvas(200, 60, {0, 0, 0, 0});
    lettering.draw(canvas, "SUP", {100, 30}, TextStyle::plain(20, hex(0xFFFFFF)));
    lettering.draw(canvas, "SUP", {100, 30}, TextStyle::plain(20, hex(0xFFFFFF)));
    EXPECT_EQ(inked_columns(canvas).first, -1);
    EXPECT_FALSE(lettering.has_font());
  }
  std::filesystem::remove(path);
  EXPECT_EQ(warnings(), 1);
}

TEST_F(LetteringTest, TextIsCentredAndShrinksToItsWidth) {
  const auto font = find_system_font();
  if (!font) {
    // The width checks need real glyphs, so a machine without fonts skips the test instead of
    // failing it.
    GTEST_SKIP() << "no TrueType font on this machine";
  }
  Lettering lettering(font);
  const std::string_view name = "Grenvik Origin Grenvik Origin";
  Canvas wide(600, 80, {0, 0, 0, 0});
  lettering.draw(wide, name, {300, 40}, TextStyle::plain(24, hex(0xFFFFFF)));
  Canvas narrow(600, 80, {0, 0, 0, 0});
  // The last argument, 200, is the width the text may take; the first drawing sets none.
  lettering.draw(narrow, name, {300, 40}, TextStyle::plain(24, hex(0xFFFFFF), 200));

  const auto [wide_left, wide_right] = inked_columns(wide);
  const auto [narrow_left, narrow_right] = inked_columns(narrow);
  ASSERT_GE(wide_left, 0);
  ASSERT_GE(narrow_left, 0);
  // This proves that the text is wider than 200 when left alone; otherwise the next check could
  // pass without any shrinking.
  EXPECT_GT(wide_right - wide_left, 200);
  EXPECT_LE(narrow_right - narrow_left, 200);
  // The middle of the ink should be the x given to draw, with 3 pixels allowed because glyphs do
  // not fill their advance evenly.
  EXPECT_NEAR((narrow_left + narrow_right) / 2.0, 300, 3);
  EXPECT_EQ(warnings(), 0);
}

} // namespace
} // namespace zelvane::art
