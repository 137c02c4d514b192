/*
 * Draws engine screens into pictures in memory and reads their pixels back, as the common ground
 * of the drawing tests. The fixture puts a layout and a picture asset into the engine's scratch
 * folder; test_screen() loads the layout, draw() renders a screen and returns the picture, and the
 * free functions sample, compare or count its pixels. Their coordinates are output pixels counted
 * from the top left, and points and regions must lie inside the picture.
 */
#pragma once

#include "platform/engine/screen.hpp"
#include "platform/sdl/base/png_codec.hpp"
#include "platform/sdl/offscreen_renderer.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace zelvane::testing {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

// Pixels lie row by row, four bytes each, and the alpha byte is left out of the result. In a
// picture 540 wide, the point 2,1 starts at byte (1 * 540 + 2) * 4 = 2168. Nothing checks the
// bounds.
inline Rgb pixel(const Picture& picture, int x, int y) {
  const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                   static_cast<std::size_t>(x)) *
                  4;
  return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
}

inline bool close_to(Rgb actual, Rgb expected, int tolerance = 3) {
  return std::abs(actual.r - expected.r) <= tolerance &&
         std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance;
}

inline std::string describe(Rgb colour) {
  return std::to_string(colour.r) + " " + std::to_string(colour.g) + " " + std::to_string(colour.b);
}

// The drawing tests' screen (tests/platform/sdl/layouts/sdl_test_screen.json) in a scratch
// engine, with an assets folder holding "halves": a picture red on its left, green on its right.
class RenderTest : public EngineTest {
public:
  static constexpr const char* k_screen = "sdl_test_screen";

  RenderTest() {
    // Without the variable the tests must run from the source folder, or copy_file throws because
    // the layout is not found.
    const char* source = std::getenv("ZELVANE_SOURCE_DIR");
    const std::filesystem::path root = source != nullptr ? source : ".";
    std::filesystem::copy_file(root / "tests/platform/sdl/layouts" /
                                   (std::string(k_screen) + ".json"),
                               m_folder / "layouts" / (std::string(k_screen) + ".json"));
    std::filesystem::create_directories(assets());
    const Picture halves{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}};
    // value() throws when encoding gave nothing, so a broken encoder stops the test here and no
    // empty asset is written.
    std::ofstream(assets() / "halves.png", std::ios::binary) << encode_png(halves).value();
  }

protected:
  std::filesystem::path assets() const { return m_folder / "assets"; }

  // Loads the screen anew, so changes made to elements earlier are lost. A test that changes
  // something should keep the returned reference and not call this again.
  Screen& test_screen() {
    engine().load_screen(k_screen);
    return *engine().screen();
  }

  sdl::OffscreenRenderer& renderer() {
    // Built on first use, not in the constructor, so that a test's body can fill in m_downloaded
    // first. Later draws use the same renderer.
    if (!m_renderer) {
      m_renderer =
          std::make_unique<sdl::OffscreenRenderer>(sdl::AssetSources{assets(), m_downloaded});
    }
    return *m_renderer;
  }

  Picture draw(const Screen& screen) {
    renderer().draw(screen);
    return renderer().picture();
  }

  // Set before the first draw: the downloaded pictures' files by address.
  std::function<std::optional<std::filesystem::path>(std::string_view)> m_downloaded;

private:
  std::unique_ptr<sdl::OffscreenRenderer> m_renderer;
};

// A rectangle of pixels, edges included.
struct Box {
  int left = 0;
  int top = 0;
  // The -1 edges make a default box empty, because a right edge equal to the left one already
  // means one column.
  int right = -1;
  int bottom = -1;
  bool empty() const { return right < left; }
};

// The smallest box holding every pixel of `region` brighter than `threshold` in any channel.
inline Box bright_box(const Picture& picture, Box region, int threshold = 100) {
  // Starts inside out, so that the first bright pixel sets all four edges. If none is found, right
  // stays at -1, below left, and empty() is true.
  Box box{region.right + 1, region.bottom + 1, -1, -1};
  for (int y = region.top; y <= region.bottom; ++y) {
    for (int x = region.left; x <= region.right; ++x) {
      const auto colour = pixel(picture, x, y);
      if (std::max({colour.r, colour.g, colour.b}) > threshold) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
    }
  }
  return box;
}

// How many pixels of `region` are close to `colour`.
inline int count_close(const Picture& picture, Box region, Rgb colour, int tolerance = 40) {
  int count = 0;
  for (int y = region.top; y <= region.bottom; ++y) {
    for (int x = region.left; x <= region.right; ++x) {
      // The tolerance applies to each channel by itself, so a pixel counts only when all three are
      // near.
      count += close_to(pixel(picture, x, y), colour, tolerance) ? 1 : 0;
    }
  }
  return count;
}

} // namespace zelvane::testing
