/*
 * Feeds scripted touches to the swipe detector on the menu and profile screens and follows them to
 * the change of screen. A drag beyond the range is logged at once; if it has a target, it also
 * plays an animation and starts a task that loads the next screen after a delay. The first swipe
 * recognised in a touch blocks later ones until the finger lifts, and a detector can also be held
 * from outside. Time has to be run before a new screen can be expected.
 */
#include "nav_fixture.hpp"

#include "navigation/swapdetection.hpp"
#include "platform/engine/engine.hpp"

namespace zelvane::testing {
namespace {

class SwipeTest : public NavigationTest {
protected:
  swapdetection& detector() { return *engine().screen()->find_controller<swapdetection>(); }
};

TEST_F(SwipeTest, ALeftSwipeOnTheMenuLoadsTheInventoryOnceAfterTheDelay) {
  engine().load_screen("menu");
  touch(TouchPhase::began, 700, 900);
  touch(TouchPhase::moved, 550, 900);
  // From 700 to 550 is 150, which is still within the range, so nothing has been started yet.
  EXPECT_EQ(detector().running_tasks(), 0U);
  touch(TouchPhase::moved, 400, 900); // 1.5 x swipeRange to the left
  EXPECT_TRUE(logged(LogLevel::debug, "left"));
  EXPECT_EQ(menu_animation(), "");
  // Both further moves are beyond the range as well, but they belong to the same touch and must
  // not add a second task.
  touch(TouchPhase::moved, 300, 900);
  touch(TouchPhase::moved, 200, 900);
  EXPECT_EQ(detector().running_tasks(), 1U);

  // Two frames fall short of the delay and six are enough, which shows that the load comes from
  // the task and not from the move itself.
  run_frames(2);
  EXPECT_EQ(screen_name(), "menu");
  run_frames(4);
  EXPECT_EQ(screen_name(), "inv");
}

TEST_F(SwipeTest, ARightSwipeLeadsToTheProfileWithItsAnimation) {
  engine().load_screen("menu");
  touch(TouchPhase::began, 300, 900);
  touch(TouchPhase::moved, 520, 900);
  EXPECT_EQ(menu_animation(), "swipe-right-left");
  run_seconds(0.2);
  EXPECT_EQ(screen_name(), "profile");
}

TEST_F(SwipeTest, ASwipeWithoutATargetOnlyHoldsSwipesUntilTheFingerLifts) {
  engine().load_screen("profile");
  touch(TouchPhase::began, 300, 900);
  touch(TouchPhase::moved, 600, 900);
  EXPECT_TRUE(logged(LogLevel::debug, "right"));
  EXPECT_TRUE(detector().stopTouch);
  // Measured from the start at 300 this is 300 to the left, which would lead to the menu if the
  // first swipe were not still holding the detector.
  touch(TouchPhase::moved, 0, 900); // back beyond the range to the left, same touch
  run_seconds(0.5);
  EXPECT_EQ(screen_name(), "profile");
  EXPECT_EQ(detector().running_tasks(), 0U);

  touch(TouchPhase::ended, 0, 900);
  EXPECT_FALSE(detector().stopTouch);
  touch(TouchPhase::began, 600, 900);
  touch(TouchPhase::moved, 300, 900);
  EXPECT_EQ(menu_animation(), "swipe-RC");
  run_seconds(0.2);
  EXPECT_EQ(screen_name(), "menu");
}

TEST_F(SwipeTest, AVerticalDragNeverChangesTheScreen) {
  engine().load_screen("menu");
  touch(TouchPhase::began, 540, 900);
  touch(TouchPhase::moved, 540, 1150);
  EXPECT_TRUE(logged(LogLevel::debug, "up"));
  // The drag is now 440 to the left of its start and would count as horizontal, but the vertical
  // swipe has already used up this touch.
  touch(TouchPhase::moved, 100, 1150);
  touch(TouchPhase::ended, 100, 1150);
  touch(TouchPhase::began, 540, 900);
  touch(TouchPhase::moved, 560, 600);
  EXPECT_TRUE(logged(LogLevel::debug, "down"));
  run_seconds(0.5);
  EXPECT_EQ(screen_name(), "menu");
  EXPECT_EQ(menu_animation(), "");
}

TEST_F(SwipeTest, AHeldDetectorWaitsForRelaunchOrTheEndOfTheTouch) {
  engine().load_screen("menu");
  engine().call(detector(), "StoptheSwipe", "");
  EXPECT_TRUE(logged(LogLevel::debug, "PAUSED"));
  touch(TouchPhase::began, 300, 900);
  touch(TouchPhase::moved, 600, 900);
  EXPECT_EQ(menu_animation(), "");

  engine().call(detector(), "RelaunchtheSwipe", "");
  EXPECT_TRUE(logged(LogLevel::debug, "RELAUNCHED"));
  // The finger never left the screen: after the relaunch, one more move of the same touch is
  // enough for the swipe to be recognised.
  touch(TouchPhase::moved, 610, 900);
  EXPECT_EQ(menu_animation(), "swipe-right-left");
}

TEST_F(SwipeTest, TheEndOfATouchReleasesAHeldDetector) {
  engine().load_screen("menu");
  engine().call(detector(), "StoptheSwipe", "");
  touch(TouchPhase::began, 300, 900);
  touch(TouchPhase::moved, 600, 900);
  touch(TouchPhase::ended, 600, 900);
  EXPECT_EQ(menu_animation(), "");
  touch(TouchPhase::began, 300, 900);
  touch(TouchPhase::moved, 600, 900);
  EXPECT_EQ(menu_animation(), "swipe-right-left");
}

TEST_F(SwipeTest, ATouchThatEndsNearItsStartIsATap) {
  engine().load_screen("menu");
  m_log->take();
  touch(TouchPhase::began, 540, 900);
  touch(TouchPhase::moved, 560, 880);
  touch(TouchPhase::ended, 570, 870);
  EXPECT_EQ(detector().endTouchpos, (Vec2{570, 870}));
  EXPECT_TRUE(logged(LogLevel::debug, "Tap"));

  touch(TouchPhase::began, 540, 900);
  touch(TouchPhase::ended, 540, 960);
  // An end 60 away from the start is too far for a tap. The check also needs the "Tap" of the
  // first touch to be gone from the log by now.
  EXPECT_FALSE(logged(LogLevel::debug, "Tap"));
}

} // namespace
} // namespace zelvane::testing
