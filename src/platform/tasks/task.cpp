/*
 * Decides what follows when a task's coroutine ends: an escaped error is kept for the parent or
 * group, or logged when there is neither, and finish then names the coroutine to resume next.
 */
#include "platform/tasks/task.hpp"

#include "platform/core/log.hpp"
#include "platform/tasks/awaitables.hpp"

#include <string>

namespace zelvane::detail {

void PromiseBase::unhandled_exception() noexcept {
  if (continuation || group != nullptr) {
    error = std::current_exception();
    return;
  }
  const std::string who = owner.empty() ? std::string("a task") : "a task of " + std::string(owner);
  try {
    throw;
  } catch (const std::exception& failure) {
    log().error(who + " failed: " + failure.what());
  } catch (...) {
    log().error(who + " failed with an unknown error");
  }
}

std::coroutine_handle<> PromiseBase::finish() const noexcept {
  if (group != nullptr) {
    return group->member_finished(error);
  }
  if (continuation) {
    return continuation;
  }
  // With nobody waiting, the no-op handle gives control back to whoever resumed the task.
  return std::noop_coroutine();
}

} // namespace zelvane::detail
