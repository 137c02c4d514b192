#pragma once

#include "platform/tasks/task.hpp"

#include <string>
#include <vector>

namespace zelvane {

class TaskScheduler;

// The tasks one owner (a controller or a screen) started. Destroying the scope, or
// `cancel_all`, cancels every one of them.
class TaskScope {
public:
  TaskScope() = default;
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;
  TaskScope(TaskScope&&) = delete;
  TaskScope& operator=(TaskScope&&) = delete;
  ~TaskScope();

  void bind(TaskScheduler& scheduler, std::string owner);
  // Runs the task at once up to its first wait.
  void start(Task<> task);
  void cancel_all();
  // Tasks started and not yet finished.
  std::size_t running();

private:
  void forget_finished();

  TaskScheduler* m_scheduler = nullptr;
  std::string m_owner;
  std::vector<Task<>> m_tasks;
};

} // namespace zelvane
