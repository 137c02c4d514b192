/*
 * Runs short scripts whose `shot` command saves the drawn frame as a PNG, and checks both the file
 * and how the script ended. The runner shares the fixture's engine and renderer, so a test can
 * draw the same screen again and compare.
 */
#include "render_fixture.hpp"

#include "platform/core/log.hpp"
#include "platform/headless/script_runner.hpp"
#include "platform/store/atomic_file.hpp"

#include <sstream>

namespace zelvane::testing {
namespace {

class ShotTest : public RenderTest {
protected:
  int run(const std::string& script) {
    std::istringstream in(script);
    ScriptRunner runner(engine(), m_lines, &renderer(), m_out, m_err);
    return runner.run(in);
  }

  MemoryLogSink m_lines;
  std::ostringstream m_out;
  std::ostringstream m_err;
};

TEST_F(ShotTest, AShotWritesTheFrameAsAPlayerSeesItAsPng) {
  const auto file = m_folder / "shots" / "frame.png";
  ASSERT_EQ(run("load sdl_test_screen\nshot " + file.string() + "\n"), ScriptRunner::k_finished)
      << m_err.str();
  const auto bytes = read_file(file);
  ASSERT_TRUE(bytes);
  const auto picture = decode_png(*bytes);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 540);
  EXPECT_EQ(picture->height, 960);
  // Compared without tolerance: PNG loses nothing, and the same renderer draws the same screen.
  EXPECT_EQ(*picture, draw(*engine().screen()));
  EXPECT_TRUE(close_to(pixel(*picture, 135, 240), {255, 0, 0}));
}

TEST_F(ShotTest, AShotThatCannotBeWrittenStopsTheScript) {
  // A plain file standing where the path needs a folder makes the shot impossible to write.
  std::ofstream(m_folder / "plain-file") << "x";
  const auto file = m_folder / "plain-file" / "frame.png";
  EXPECT_EQ(run("load sdl_test_screen\nshot " + file.string() + "\nscreen\n"),
            ScriptRunner::k_error);
  EXPECT_EQ(m_err.str().rfind("error: line 2", 0), 0U) << m_err.str();
  // Empty output shows that the third line, `screen`, was not run after the failure.
  EXPECT_EQ(m_out.str(), "");
}

} // namespace
} // namespace zelvane::testing
