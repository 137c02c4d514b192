/*
 * Holds the two halves of leaving a screen, the delayed load and the animation that runs
 * meanwhile.
 */
#include "navigation/scene_leaving.hpp"

#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/tasks/awaitables.hpp"

namespace zelvane {

// The name is taken by value because the caller's string may be gone when the wait ends.
Task<> load_after_leaving(Engine& engine, std::string name) {
  co_await wait_seconds(k_leaving_delay);
  engine.load_screen(name);
}

void play_leaving_animation(const Screen& screen, std::string_view state) {
  auto* menu = screen.find("ScrollingMenu");
  if (menu != nullptr && menu->animator() != nullptr) {
    menu->animator()->play(state);
  }
}

} // namespace zelvane
