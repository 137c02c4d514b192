/*
 * Checks the swipe rules with plain values, without an engine or a screen: how a drag is
 * classified, when a touch is a tap, and which screen a swipe leads to from a given scene number.
 * The cases sit mostly on both sides of a limit, because the limits themselves are excluded.
 */
#include "navigation/swipe_rules.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zelvane {
namespace {

struct Drag {
  Vec2 to;
  SwipeDirection direction;
};

// The start is (500, 900) and the range 200. An end at x 300 is exactly 200 away and gives none,
// while 299.5 is 200.5 away and gives left. A larger y means up.
TEST(SwipeRules, ADragMustGoBeyondTheRangeAndHorizontalWins) {
  const Vec2 from{500, 900};
  const std::vector<Drag> drags = {
      {{500, 900}, SwipeDirection::none},
      {{300, 900}, SwipeDirection::none}, // exactly the range: not beyond it
      {{299.5F, 900}, SwipeDirection::left},
      {{700, 900}, SwipeDirection::none},
      {{700.5F, 900}, SwipeDirection::right},
      {{500, 1100}, SwipeDirection::none},
      {{500, 1100.5F}, SwipeDirection::up},
      {{500, 699.5F}, SwipeDirection::down},
      {{250, 1300}, SwipeDirection::left}, // diagonal beyond on both axes
      {{760, 620}, SwipeDirection::right},
      {{650, 1250}, SwipeDirection::up}, // vertical beyond, horizontal within
  };
  for (const auto& drag : drags) {
    EXPECT_EQ(classify_swipe(from, drag.to, 200.0F), drag.direction)
        << "to " << drag.to.x << " " << drag.to.y;
  }
}

TEST(SwipeRules, ATapStaysWithinTheTapRangeOnBothAxes) {
  const Vec2 from{100, 100};
  EXPECT_TRUE(is_tap(from, {100, 100}, 40.0F));
  EXPECT_TRUE(is_tap(from, {139.5F, 60.5F}, 40.0F));
  EXPECT_FALSE(is_tap(from, {140, 100}, 40.0F));
  EXPECT_FALSE(is_tap(from, {100, 60}, 40.0F));
  EXPECT_FALSE(is_tap(from, {120, 150}, 40.0F));
}

// An empty screen means that the swipe leads nowhere.
struct Target {
  int actscene;
  SwipeDirection direction;
  std::optional<std::string_view> screen;
};

// Scenes 1, 2 and 3 stand side by side, and a left swipe goes to the next higher one. The ends
// have no neighbour further out, and 0 and 4 lie outside the row.
TEST(SwipeRules, SwipesLinkProfileMenuAndInventoryInARow) {
  const std::vector<Target> targets = {
      {1, SwipeDirection::left, "menu"},       {1, SwipeDirection::right, std::nullopt},
      {2, SwipeDirection::left, "inv"},        {2, SwipeDirection::right, "profile"},
      {3, SwipeDirection::left, std::nullopt}, {3, SwipeDirection::right, "menu"},
      {2, SwipeDirection::up, std::nullopt},   {2, SwipeDirection::down, std::nullopt},
      {0, SwipeDirection::left, std::nullopt}, {4, SwipeDirection::right, std::nullopt},
  };
  for (const auto& target : targets) {
    EXPECT_EQ(swipe_target(target.actscene, target.direction), target.screen)
        << "actscene " << target.actscene << " " << swipe_name(target.direction);
  }
}

} // namespace
} // namespace zelvane
