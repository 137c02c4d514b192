#include "platform/tasks/task_scheduler.hpp"

#include <utility>

namespace zelvane {

namespace {

// Frame times add up in doubles; a wait due within this much is due, so that sixty frames of
// 1/60 s complete a one-second wait.
constexpr double k_time_slack = 1e-6;

} // namespace

TaskScheduler::TaskScheduler(MainThreadQueue& main_thread) : m_main_thread(main_thread) {}

TaskScheduler::~TaskScheduler() = default;

void TaskScheduler::begin_frame(double game_delta, double real_delta) {
  ++m_frame;
  m_game_time += game_delta;
  m_real_time += real_delta;
}

WaitId TaskScheduler::add(Wait wait) {
  wait.frame = m_frame;
  const WaitId id = m_next_id++;
  m_waits.emplace(id, wait);
  return id;
}

WaitId TaskScheduler::wait_for(Clock clock, double seconds, std::coroutine_handle<> waiter) {
  const double now = clock == Clock::game ? m_game_time : m_real_time;
  return add({.kind = Kind::timed, .clock = clock, .due = now + seconds, .waiter = waiter});
}

WaitId TaskScheduler::wait_next_frame(std::coroutine_handle<> waiter) {
  return add({.kind = Kind::next_frame, .waiter = waiter});
}

WaitId TaskScheduler::wait_end_of_frame(std::coroutine_handle<> waiter) {
  return add({.kind = Kind::end_of_frame, .waiter = waiter});
}

WaitId TaskScheduler::wait_signal(std::coroutine_handle<> waiter) {
  return add({.kind = Kind::signal, .waiter = waiter});
}

void TaskScheduler::signal(WaitId id) {
  const auto found = m_waits.find(id);
  if (found != m_waits.end()) {
    found->second.signalled = true;
  }
}

void TaskScheduler::cancel(WaitId id) noexcept { m_waits.erase(id); }

void TaskScheduler::resume_matching(bool (*due)(const Wait&, const TaskScheduler&)) {
  // Waits added while these resume are not due in this pass.
  std::vector<WaitId> ready;
  for (const auto& [id, wait] : m_waits) {
    if (due(wait, *this)) {
      ready.push_back(id);
    }
  }
  for (const WaitId id : ready) {
    const auto found = m_waits.find(id);
    if (found == m_waits.end()) {
      continue; // cancelled by a task that ran before it
    }
    const auto waiter = found->second.waiter;
    m_waits.erase(found);
    run(waiter);
  }
}

void TaskScheduler::resume_due() {
  resume_matching([](const Wait& wait, const TaskScheduler& scheduler) {
    if (wait.frame >= scheduler.m_frame) {
      return false;
    }
    if (wait.kind == Kind::next_frame) {
      return true;
    }
    if (wait.kind != Kind::timed) {
      return false;
    }
    const double now = wait.clock == Clock::game ? scheduler.m_game_time : scheduler.m_real_time;
    return wait.due <= now + k_time_slack;
  });
}

void TaskScheduler::resume_signalled() {
  resume_matching([](const Wait& wait, const TaskScheduler& /*scheduler*/) {
    return wait.kind == Kind::signal && wait.signalled;
  });
}

void TaskScheduler::resume_end_of_frame() {
  resume_matching([](const Wait& wait, const TaskScheduler& /*scheduler*/) {
    return wait.kind == Kind::end_of_frame;
  });
}

void TaskScheduler::run(std::coroutine_handle<> handle) {
  ++m_depth;
  handle.resume();
  --m_depth;
  if (m_depth == 0) {
    // Destroying a retired task may retire others (a task's locals can own tasks).
    while (!m_retired.empty()) {
      auto retired = std::exchange(m_retired, {});
      retired.clear();
    }
  }
}

void TaskScheduler::retire(Task<> task) {
  // Outside a task the parameter's destruction cancels it right here.
  if (m_depth > 0) {
    m_retired.push_back(std::move(task));
  }
}

} // namespace zelvane
