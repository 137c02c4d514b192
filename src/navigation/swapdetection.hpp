#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/engine/geometry.hpp"

#include <string>

namespace zelvane {

// The swipe detector of the swipe-linked screens `profile`, `menu` and `inv`. It follows the
// first touch; the first frame of a drag that goes beyond `swipeRange` acts once (a horizontal
// swipe moves to the neighbouring screen of `actscene`, a vertical one only logs), then
// `stopTouch` holds further swipes until the finger lifts.
class swapdetection final : public Controller {
public:
  static void describe(ControllerTable<swapdetection>& table);

  void frame(float delta) override;

  void Swipe();
  // Holds swipes, for panels that must not be swiped away.
  void StoptheSwipe();
  void RelaunchtheSwipe();
  void Gotothe(const std::string& name);

  Vec2 startpos;
  Vec2 currentpos;
  Vec2 endTouchpos;
  bool stopTouch = false;
  // 1 on `profile`, 2 on `menu`, 3 on `inv`.
  int actscene = 0;
  float swipeRange = 200.0F;
  float tapRange = 40.0F;
};

} // namespace zelvane
