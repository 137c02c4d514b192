/*
 * Turns touches into screen changes. Every frame passes the current touch to Swipe(), which keeps
 * where it began, classifies its movement and hands a target screen to Gotothe for the animation
 * and the delayed load. stopTouch carries over between frames and keeps one touch from counting as
 * several swipes.
 */
#include "navigation/swapdetection.hpp"

#include "navigation/scene_leaving.hpp"
#include "navigation/swipe_rules.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"

namespace zelvane {

void swapdetection::describe(ControllerTable<swapdetection>& table) {
  table.operation("StoptheSwipe", &swapdetection::StoptheSwipe)
      .operation("RelaunchtheSwipe", &swapdetection::RelaunchtheSwipe)
      .screen_operation("Gotothe", &swapdetection::Gotothe)
      .field("startpos", &swapdetection::startpos)
      .field("currentpos", &swapdetection::currentpos)
      .field("endTouchpos", &swapdetection::endTouchpos)
      .field("stopTouch", &swapdetection::stopTouch)
      .field("actscene", &swapdetection::actscene)
      .field("swipeRange", &swapdetection::swipeRange)
      .field("tapRange", &swapdetection::tapRange);
}

void swapdetection::frame(float /*delta*/) { Swipe(); }

void swapdetection::Swipe() {
  const auto& touch = engine().touch();
  if (!touch) {
    return;
  }
  switch (touch->phase) {
  case TouchPhase::began:
    startpos = touch->position;
    break;
  case TouchPhase::moved: {
    currentpos = touch->position;
    if (stopTouch) {
      break;
    }
    // Measured from where the touch began and not from the last frame, so a slow drag also adds up
    // to a swipe.
    const auto direction = classify_swipe(startpos, currentpos, swipeRange);
    if (direction == SwipeDirection::none) {
      break;
    }
    log().debug(std::string(swipe_name(direction)));
    if (const auto target = swipe_target(actscene, direction)) {
      Gotothe(std::string(*target));
    }
    // Set even when this screen has no target in that direction. Without it, each further movement
    // of the same touch could start another load.
    stopTouch = true;
    break;
  }
  case TouchPhase::ended:
    stopTouch = false;
    endTouchpos = touch->position;
    if (is_tap(startpos, endTouchpos, tapRange)) {
      log().debug("Tap");
    }
    break;
  case TouchPhase::stationary:
    break;
  }
}

void swapdetection::StoptheSwipe() {
  stopTouch = true;
  log().debug("PAUSED");
}

void swapdetection::RelaunchtheSwipe() {
  stopTouch = false;
  log().debug("RELAUNCHED");
}

void swapdetection::Gotothe(const std::string& name) {
  // Only `profile` and `menu` have a leaving animation here; other names just load after the
  // delay.
  start_task(load_after_leaving(engine(), name));
  if (name == "profile") {
    play_leaving_animation(screen(), k_towards_profile);
  } else if (name == "menu") {
    play_leaving_animation(screen(), k_towards_menu);
  }
}

} // namespace zelvane
