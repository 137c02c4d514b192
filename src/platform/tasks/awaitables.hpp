#pragma once

#include "platform/tasks/task.hpp"
#include "platform/tasks/task_scheduler.hpp"

#include <coroutine>
#include <exception>
#include <utility>
#include <vector>

namespace zelvane {

namespace detail {

TaskScheduler& scheduler_of(const PromiseBase& promise);

// One pending wait of a task. Its destructor withdraws the wait, which is how a cancelled task
// leaves nothing behind in the scheduler.
class WaitAwaiter {
public:
  enum class Kind { game_seconds, real_seconds, next_frame, end_of_frame };
  WaitAwaiter(Kind kind, double seconds) : m_kind(kind), m_seconds(seconds) {}
  WaitAwaiter(const WaitAwaiter&) = delete;
  WaitAwaiter& operator=(const WaitAwaiter&) = delete;
  WaitAwaiter(WaitAwaiter&& other) noexcept
      : m_kind(other.m_kind), m_seconds(other.m_seconds), m_scheduler(other.m_scheduler),
        m_id(std::exchange(other.m_id, 0)) {}
  WaitAwaiter& operator=(WaitAwaiter&&) = delete;
  ~WaitAwaiter();

  bool await_ready() const noexcept { return false; }
  template <class Promise> void await_suspend(std::coroutine_handle<Promise> handle) {
    register_wait(scheduler_of(handle.promise()), handle);
  }
  void await_resume() noexcept { m_id = 0; }

private:
  void register_wait(TaskScheduler& scheduler, std::coroutine_handle<> handle);

  Kind m_kind;
  double m_seconds;
  TaskScheduler* m_scheduler = nullptr;
  WaitId m_id = 0;
};

// Counts the members of an all-of; the last to end resumes the task that awaits them.
class TaskGroup {
public:
  explicit TaskGroup(std::size_t members) : m_remaining(members + 1) {}
  std::coroutine_handle<> member_finished(std::exception_ptr error) noexcept;
  // Drops the count held while the members start; true when all of them have already ended.
  bool release_start_guard() noexcept { return --m_remaining == 0; }
  void set_parent(std::coroutine_handle<> parent) { m_parent = parent; }
  const std::exception_ptr& error() const { return m_error; }

private:
  std::size_t m_remaining;
  std::coroutine_handle<> m_parent;
  std::exception_ptr m_error;
};

class AllOf {
public:
  explicit AllOf(std::vector<Task<>> tasks)
      : m_tasks(without_empty(std::move(tasks))), m_group(m_tasks.size()) {}
  bool await_ready() const noexcept { return m_tasks.empty(); }
  template <class Promise> bool await_suspend(std::coroutine_handle<Promise> parent) {
    return start_members(scheduler_of(parent.promise()), parent.promise().owner, parent);
  }
  // Rethrows the first error of a member, once every member has ended.
  void await_resume() const;

private:
  static std::vector<Task<>> without_empty(std::vector<Task<>> tasks);
  bool start_members(TaskScheduler& scheduler, std::string_view owner,
                     std::coroutine_handle<> parent);
  std::vector<Task<>> m_tasks;
  TaskGroup m_group;
};

} // namespace detail

// Waits `seconds` of game time, which runs at the engine's time scale.
[[nodiscard]] inline detail::WaitAwaiter wait_seconds(double seconds) {
  return {detail::WaitAwaiter::Kind::game_seconds, seconds};
}
// Waits `seconds` of real time, whatever the time scale.
[[nodiscard]] inline detail::WaitAwaiter wait_real_seconds(double seconds) {
  return {detail::WaitAwaiter::Kind::real_seconds, seconds};
}
// Resumes in the next frame, after the controllers' frame hooks.
[[nodiscard]] inline detail::WaitAwaiter next_frame() {
  return {detail::WaitAwaiter::Kind::next_frame, 0.0};
}
// Resumes at the end of the current frame (the next one when awaited between frames).
[[nodiscard]] inline detail::WaitAwaiter end_of_frame() {
  return {detail::WaitAwaiter::Kind::end_of_frame, 0.0};
}

// Runs the tasks side by side and resumes when every one has ended; the first error is
// rethrown then. Cancelling the awaiting task cancels them all.
[[nodiscard]] inline detail::AllOf all_of(std::vector<Task<>> tasks) {
  return detail::AllOf(std::move(tasks));
}
template <class... Tasks> [[nodiscard]] detail::AllOf all_of(Task<> first, Tasks&&... rest) {
  std::vector<Task<>> tasks;
  tasks.reserve(1 + sizeof...(rest));
  tasks.push_back(std::move(first));
  (tasks.push_back(std::forward<Tasks>(rest)), ...);
  return detail::AllOf(std::move(tasks));
}

} // namespace zelvane
