/*
 * Checks how queued touch events are spread over frames: each next_frame() takes up one event, and
 * current() then tells the touch for that frame, or nothing.
 */
#include "platform/engine/touch_input.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zelvane {
namespace {

// Advances before reading, so the first entry is the state after the first frame. Frames without a
// touch are kept as empty entries.
std::vector<std::optional<TouchPhase>> phases_over(TouchInput& input, int frames) {
  std::vector<std::optional<TouchPhase>> phases;
  for (int i = 0; i < frames; ++i) {
    input.next_frame();
    phases.push_back(input.current() ? std::optional(input.current()->phase) : std::nullopt);
  }
  return phases;
}

TEST(TouchInput, EachEventGetsItsOwnFrameThenTheFingerRestsOrLifts) {
  TouchInput input;
  input.push(TouchPhase::began, {10, 20});
  input.push(TouchPhase::moved, {30, 20});
  input.push(TouchPhase::ended, {40, 25});
  // All three events were queued before any frame ran, yet each gets its own frame; after the
  // lift, the fourth frame is empty.
  const auto phases = phases_over(input, 4);
  EXPECT_EQ(phases, (std::vector<std::optional<TouchPhase>>{TouchPhase::began, TouchPhase::moved,
                                                            TouchPhase::ended, std::nullopt}));
}

TEST(TouchInput, AHeldTouchIsStationaryAtItsLastPosition) {
  TouchInput input;
  input.push(TouchPhase::began, {10, 20});
  input.next_frame();
  // No new event is waiting, so the touch rests at (10, 20) instead of ending.
  input.next_frame();
  ASSERT_TRUE(input.current());
  EXPECT_EQ(input.current()->phase, TouchPhase::stationary);
  EXPECT_EQ(input.current()->position, (Vec2{10, 20}));
}

TEST(TouchInput, NoTouchWithoutEvents) {
  TouchInput input;
  input.next_frame();
  EXPECT_FALSE(input.current());
}

} // namespace
} // namespace zelvane
