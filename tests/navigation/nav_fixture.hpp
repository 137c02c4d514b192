#pragma once

#include "tests/support/engine_fixture.hpp"

#include "navigation/navigation_controllers.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"

#include <string>

namespace zelvane::testing {

// The three swipe-linked screens, each with a scrolling menu whose animator has the leaving
// states, and every other screen the navigators lead to, empty.
class NavigationTest : public EngineTest {
protected:
  NavigationTest() {
    register_navigation_controllers(m_registry);
    write_swipe_screen("profile", 1);
    write_swipe_screen("menu", 2);
    write_swipe_screen("inv", 3);
    for (const auto* name : {"menu1.1", "Lmenu", "Lprofile", "welcome", "booster"}) {
      write_layout(name, R"({"elements": [{"name": "Canvas"}]})");
    }
  }

  void write_swipe_screen(const std::string& name, int actscene) const {
    write_layout(name, R"({
      "clips": {"slide": {"length": 0.3}},
      "elements": [{"name": "Canvas",
        "controllers": [
          {"class": "swapdetection",
           "fields": {"actscene": )" +
                           std::to_string(actscene) +
                           R"(, "swipeRange": 200, "tapRange": 40}},
          {"class": "fadegoto", "fields": {"buttonsound": "Click"}}],
        "children": [
          {"name": "ScrollingMenu",
           "animator": {"states": {"swipe-right-left": "slide", "swipe-RC": "slide"}}},
          {"name": "Click", "audio": {"clip": "click", "duration": 0.2}}]}]})");
  }

  std::string menu_animation() {
    return engine().screen()->get("ScrollingMenu").animator()->last_played();
  }
  // One touch event, seen in the next frame.
  void touch(TouchPhase phase, float x, float y) {
    engine().touch_input().push(phase, {x, y});
    run_frames(1);
  }
};

} // namespace zelvane::testing
