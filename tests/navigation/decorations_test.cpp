/*
 * Tests two decorations, a steady rotation and an outline whose points tremble, along with the
 * random point helper. The controllers run from small layouts written by the fixture, and the
 * tests advance them by whole frames of a sixtieth of a second, so the expected angles and
 * distances follow from the frame count. Both controllers are also checked against the reduced
 * motion setting.
 */
#include "nav_fixture.hpp"

#include "navigation/poly_wobbler.hpp"
#include "platform/core/random_source.hpp"
#include "platform/engine/engine.hpp"

#include <cmath>

namespace zelvane::testing {
namespace {

class DecorationTest : public NavigationTest {
protected:
  DecorationTest() {
    write_layout("rays", R"({"elements": [{"name": "Rays",
      "controllers": [{"class": "Speen", "fields": {"speed": 2}}]}]})");
    write_layout("glow", R"({"elements": [{"name": "Glow", "colour": [1, 0.8, 0.2, 1],
      "controllers": [{"class": "PolyWobbler",
                       "fields": {"outline": [0, 0, 100, 0, 100, 100, 0, 100],
                                  "Wobbles": 30}}]}]})");
  }
  PolyWobbler& wobbler() { return *engine().screen()->find_controller<PolyWobbler>(); }
};

TEST_F(DecorationTest, SpeenTurnsAHundredDegreesASecondTimesItsSpeed) {
  engine().load_screen("rays");
  // Thirty frames are half a second: 0.5 s * 100 degrees * speed 2 = 100 degrees.
  run_frames(30);
  EXPECT_NEAR(engine().screen()->get("Rays").rotation().z, 100.0F, 0.01F);
}

// The setting is asked every frame: the rays stop from the frame after it is turned on, keep
// their angle, and turn on from there once it is off again; the outline stops trembling.
TEST_F(DecorationTest, ReducedMotionStillsTheRaysAndTheOutlineFromTheNextFrame) {
  auto motion = Motion::full;
  // The lambda captures by reference, so assigning to motion changes the setting without reloading
  // the screen.
  engine().set_motion_setting([&motion] { return motion; });
  engine().load_screen("rays");
  run_frames(30);
  motion = Motion::reduced;
  run_frames(30);
  EXPECT_NEAR(engine().screen()->get("Rays").rotation().z, 100.0F, 0.01F);
  motion = Motion::full;
  run_frames(30);
  // Only the thirty new frames are added to the 100 degrees. Had the time spent still been caught
  // up, the angle would be 300.
  EXPECT_NEAR(engine().screen()->get("Rays").rotation().z, 200.0F, 0.01F);

  motion = Motion::reduced;
  engine().load_screen("glow");
  // A copy, not a reference, as it is compared with the live outline ten frames later.
  const auto before = wobbler().outline;
  run_frames(10);
  EXPECT_EQ(wobbler().outline, before);
  // A still outline is drawn all the same, with its four sides.
  EXPECT_EQ(engine().screen()->find_all("Glow/PolyLine").size(), 4U);
}

TEST_F(DecorationTest, PolyWobblerMovesEachPointByLessThanItsStrengthPerSecond) {
  engine().load_screen("glow");
  const std::vector<float> before = {0, 0, 100, 0, 100, 100, 0, 100};
  run_frames(1);
  const auto& after = wobbler().outline;
  ASSERT_EQ(after.size(), before.size());
  bool moved = false;
  // The outline is a flat list of x, y pairs, hence the step of two. At strength 30 a point may
  // move 30 / 60 = 0.5 in one frame, measured along its path and not per axis.
  for (std::size_t i = 0; i < before.size(); i += 2) {
    const float step = std::hypot(after[i] - before[i], after[i + 1] - before[i + 1]);
    EXPECT_LE(step, 30.0F / 60.0F + 1e-4F);
    moved = moved || step > 0.0F;
  }
  // Without this check an outline that never moved would pass the limit above.
  EXPECT_TRUE(moved);
}

TEST_F(DecorationTest, PolyWobblerDrawsOneBarPerSideThroughThePoints) {
  engine().load_screen("glow");
  run_frames(3);
  const auto sides = engine().screen()->find_all("Glow/PolyLine");
  ASSERT_EQ(sides.size(), 4U);
  const auto& points = wobbler().outline;
  for (std::size_t i = 0; i < 4; ++i) {
    // The last side wraps round to point 0 and closes the outline.
    const std::size_t next = (i + 1) % 4;
    const float dx = points[2 * next] - points[2 * i];
    const float dy = points[2 * next + 1] - points[2 * i + 1];
    EXPECT_NEAR(sides[i]->size().x, std::hypot(dx, dy), 1e-3F);
    // A bar is placed by its middle: the untouched side from (0, 0) to (100, 0) has length 100 and
    // sits at (50, 0).
    EXPECT_NEAR(sides[i]->position().x, points[2 * i] + dx / 2.0F, 1e-3F);
    EXPECT_NEAR(sides[i]->position().y, points[2 * i + 1] + dy / 2.0F, 1e-3F);
    EXPECT_EQ(sides[i]->colour(), (Colour{1, 0.8F, 0.2F, 1}));
  }
  // Side 1 runs from (100, 0) to (100, 100), so it starts upright. In three frames each end can
  // drift 1.5, together 3 across a length of 100, which tilts it by about 1.7 degrees and stays
  // within the tolerance of 2.
  EXPECT_NEAR(sides[1]->rotation().z, 90.0F, 2.0F);
}

// Draws the corner (1, 1) of the square every time, which is outside the disc.
class CornerRandom final : public RandomSource {
public:
  int range(int lo, int /*hi*/) override { return lo; }
  float value() override { return 1.0F; }
};

TEST(RandomInUnitCircle, PointsStayInsideTheDisc) {
  SeededRandom random(3);
  for (int i = 0; i < 1000; ++i) {
    const auto point = random_in_unit_circle(random);
    ASSERT_LE(std::hypot(point.x, point.y), 1.0F + 1e-6F);
  }
  // The corner lies about 1.41 from the centre and must come back on the rim, at length 1. A
  // helper that drew again until a point fell inside would never return with this source.
  CornerRandom corner;
  const auto point = random_in_unit_circle(corner);
  EXPECT_NEAR(std::hypot(point.x, point.y), 1.0F, 1e-6F);
}

} // namespace
} // namespace zelvane::testing
