/*
 * Connects suspended tasks to the scheduler and joins groups of them. A single wait registers its
 * coroutine handle and keeps the id needed to withdraw it. A group gives its members the parent's
 * scheduler and owner, starts them in order and counts their endings.
 */
#include "platform/tasks/awaitables.hpp"

#include <stdexcept>

namespace zelvane::detail {

TaskScheduler& scheduler_of(const PromiseBase& promise) {
  if (promise.scheduler == nullptr) {
    throw std::logic_error("a task waited before a screen or controller started it");
  }
  return *promise.scheduler;
}

WaitAwaiter::~WaitAwaiter() {
  // Zero means no wait is held: never registered, already resumed, or moved to another awaiter.
  if (m_id != 0) {
    m_scheduler->cancel(m_id);
  }
}

void WaitAwaiter::register_wait(TaskScheduler& scheduler, std::coroutine_handle<> handle) {
  m_scheduler = &scheduler;
  switch (m_kind) {
  case Kind::game_seconds:
    m_id = scheduler.wait_for(TaskScheduler::Clock::game, m_seconds, handle);
    break;
  case Kind::real_seconds:
    m_id = scheduler.wait_for(TaskScheduler::Clock::real, m_seconds, handle);
    break;
  case Kind::next_frame:
    m_id = scheduler.wait_next_frame(handle);
    break;
  case Kind::end_of_frame:
    m_id = scheduler.wait_end_of_frame(handle);
    break;
  }
}

std::coroutine_handle<> TaskGroup::member_finished(std::exception_ptr error) noexcept {
  if (error && !m_error) {
    m_error = std::move(error);
  }
  if (--m_remaining == 0) {
    return m_parent;
  }
  return std::noop_coroutine();
}

std::vector<Task<>> AllOf::without_empty(std::vector<Task<>> tasks) {
  // An empty task has no promise to set up and would never count down.
  std::erase_if(tasks, [](const Task<>& task) { return !task.valid(); });
  return tasks;
}

// The count starts one above the members: two that end while starting take it from 3 to 1, the
// guard to 0, and the false returned lets the parent run on without suspending.
bool AllOf::start_members(TaskScheduler& scheduler, std::string_view owner,
                          std::coroutine_handle<> parent) {
  m_group.set_parent(parent);
  for (auto& task : m_tasks) {
    auto& promise = task.handle().promise();
    promise.scheduler = &scheduler;
    promise.owner = owner;
    promise.group = &m_group;
  }
  for (auto& task : m_tasks) {
    task.handle().resume();
  }
  // Suspend unless every member already ended while starting.
  return !m_group.release_start_guard();
}

void AllOf::await_resume() const {
  if (m_group.error()) {
    std::rethrow_exception(m_group.error());
  }
}

} // namespace zelvane::detail
