#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zelvane {

class TaskScheduler;

namespace detail {

class TaskGroup;

// What every task's promise carries: the scheduler its waits go to, who continues when it
// ends, and the error that escaped it.
struct PromiseBase {
  TaskScheduler* scheduler = nullptr;
  std::coroutine_handle<> continuation;
  TaskGroup* group = nullptr;
  std::exception_ptr error;
  // Who started the task (a controller class or a screen name), for the log.
  std::string_view owner;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) const noexcept {
      return handle.promise().finish();
    }
    void await_resume() const noexcept {}
  };

  // Tasks start when their owner starts them, not when they are called.
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  // An error with somebody awaiting goes to them; one escaping a started task is logged.
  void unhandled_exception() noexcept;
  std::coroutine_handle<> finish() const noexcept;
};

template <class T> struct ValuePromise : PromiseBase {
  std::optional<T> value;
  template <class U> void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
};

template <> struct ValuePromise<void> : PromiseBase {
  void return_void() const noexcept {}
};

template <class T, class ChildPromise> struct TaskAwaiter {
  std::coroutine_handle<ChildPromise> child;
  bool await_ready() const noexcept { return !child || child.done(); }
  template <class Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) const noexcept {
    auto& promise = child.promise();
    promise.scheduler = parent.promise().scheduler;
    promise.owner = parent.promise().owner;
    promise.continuation = parent;
    return child;
  }
  T await_resume() const {
    if (!child) {
      throw std::logic_error("awaited an empty task");
    }
    auto& promise = child.promise();
    if (promise.error) {
      std::rethrow_exception(promise.error);
    }
    if constexpr (!std::is_void_v<T>) {
      return std::move(*promise.value);
    }
  }
};

} // namespace detail

// A resumable task: a coroutine that runs on the main thread and waits on the awaitables of
// awaitables.hpp. Destroying a Task cancels it: its frame is destroyed, its pending wait is
// withdrawn and the destructors of its locals run. Start one with Controller::start_task or
// Screen::start_task; inside a task, `co_await other()` runs another task to its end and
// yields its result (or rethrows its error).
template <class T = void> class [[nodiscard]] Task {
public:
  struct promise_type : detail::ValuePromise<T> {
    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      destroy();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  ~Task() { destroy(); }

  bool valid() const { return static_cast<bool>(m_handle); }
  bool done() const { return !m_handle || m_handle.done(); }
  Handle handle() const { return m_handle; }

  // Runs the task to its end inside the awaiting task.
  detail::TaskAwaiter<T, promise_type> operator co_await() && noexcept { return {m_handle}; }

private:
  explicit Task(Handle handle) : m_handle(handle) {}
  void destroy() {
    if (m_handle) {
      std::exchange(m_handle, {}).destroy();
    }
  }
  Handle m_handle;
};

} // namespace zelvane
