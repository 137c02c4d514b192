/*
 * Closes the server-update panel through its animator and, independently of that, scrolls the
 * panel's list to the top after it starts. The scrolling runs as a task begun in start, which
 * first makes sure scrollRect is set, because to_top does nothing while it is null.
 */
#include "backend/options/server_update_controls.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"
#include "platform/tasks/awaitables.hpp"

namespace zelvane {

namespace {

constexpr double k_first_reset = 0.1;
// Counted from the first reset, not from the start: the second one comes about 0.6 seconds after
// the task began.
constexpr double k_second_reset = 0.5;

} // namespace

void NewServerManager::describe(ControllerTable<NewServerManager>& table) {
  table.operation("closePanel", &NewServerManager::closePanel);
}

void NewServerManager::closePanel() {
  auto& panel = screen().get("newservermenu");
  if (auto* animator = panel.animator()) {
    animator->play("close");
  } else {
    // Without an animator the panel is left as it is, and the log is the only sign of it.
    log().error("newservermenu has no animator to close it");
  }
}

void ResetScrollPosition::describe(ControllerTable<ResetScrollPosition>& table) {
  table.field("scrollRect", &ResetScrollPosition::scrollRect);
}

void ResetScrollPosition::start() {
  if (scrollRect == nullptr) {
    scrollRect = &element();
  }
  start_task(reset());
}

Task<> ResetScrollPosition::reset() {
  co_await end_of_frame();
  co_await wait_seconds(k_first_reset);
  to_top();
  co_await wait_seconds(k_second_reset);
  to_top();
}

void ResetScrollPosition::to_top() const {
  if (scrollRect == nullptr) {
    return;
  }
  auto& list = screen().get("newserverpanel/Scroll View/Viewport/Content");
  // Only y changes; x and z are read back from the list so that its place across and in depth is
  // kept.
  list.set_position({list.position().x, 0.0F, list.position().z});
}

} // namespace zelvane
