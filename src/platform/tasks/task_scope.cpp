/*
 * Holds the tasks of one owner: bind has to come before start, which stamps the scheduler and
 * owner on a task, stores it and runs it, while cancelling hands the tasks to the scheduler for
 * destruction.
 */
#include "platform/tasks/task_scope.hpp"

#include "platform/tasks/task_scheduler.hpp"

#include <algorithm>
#include <stdexcept>

namespace zelvane {

TaskScope::~TaskScope() { cancel_all(); }

void TaskScope::bind(TaskScheduler& scheduler, std::string owner) {
  m_scheduler = &scheduler;
  m_owner = std::move(owner);
}

void TaskScope::start(Task<> task) {
  if (m_scheduler == nullptr) {
    throw std::logic_error("a task was started before its owner joined a screen");
  }
  if (!task.valid()) {
    return;
  }
  forget_finished();
  auto& promise = task.handle().promise();
  promise.scheduler = m_scheduler;
  promise.owner = m_owner;
  const auto handle = task.handle();
  // Stored before it runs, so a cancel_all from inside the task finds it; the handle stays good
  // because moving a Task leaves its frame in place.
  m_tasks.push_back(std::move(task));
  m_scheduler->run(handle);
}

void TaskScope::cancel_all() {
  auto tasks = std::exchange(m_tasks, {});
  for (auto& task : tasks) {
    if (m_scheduler != nullptr) {
      m_scheduler->retire(std::move(task));
    }
  }
}

std::size_t TaskScope::running() {
  forget_finished();
  return m_tasks.size();
}

void TaskScope::forget_finished() {
  std::erase_if(m_tasks, [](const Task<>& task) { return task.done(); });
}

} // namespace zelvane
