#pragma once

#include "platform/tasks/awaitables.hpp"
#include "platform/tasks/main_thread_queue.hpp"
#include "platform/tasks/task_scheduler.hpp"

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace zelvane {

// A result that arrives later, on the main thread. The producer calls `complete` (or `fail`)
// once; a task `co_await`s it and resumes between frames with the value, or with the error
// rethrown. Copies share one result. Only one task may await it.
template <class T> class Completion {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  struct State {
    std::optional<Stored> value;
    std::exception_ptr error;
    TaskScheduler* scheduler = nullptr;
    WaitId waiter = 0;
  };

public:
  Completion() : m_state(std::make_shared<State>()) {}

  template <class U = T>
  requires(!std::is_void_v<U>) void complete(U value) const {
    if (!done()) {
      m_state->value.emplace(std::move(value));
      wake();
    }
  }
  void complete() const requires std::is_void_v<T> {
    if (!done()) {
      m_state->value.emplace();
      wake();
    }
  }
  void fail(const std::exception_ptr& error) const {
    if (!done()) {
      m_state->error = error;
      wake();
    }
  }
  bool done() const { return m_state->value.has_value() || m_state->error != nullptr; }

  class Awaiter {
  public:
    explicit Awaiter(const Completion& completion) : m_state(completion.m_state) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    Awaiter(Awaiter&&) = delete;
    Awaiter& operator=(Awaiter&&) = delete;
    ~Awaiter() {
      if (m_state->waiter != 0) {
        m_state->scheduler->cancel(std::exchange(m_state->waiter, 0));
      }
    }
    bool await_ready() const noexcept {
      return m_state->value.has_value() || m_state->error != nullptr;
    }
    template <class Promise> void await_suspend(std::coroutine_handle<Promise> handle) {
      if (m_state->waiter != 0) {
        throw std::logic_error("a completion is awaited by two tasks");
      }
      m_state->scheduler = &detail::scheduler_of(handle.promise());
      m_state->waiter = m_state->scheduler->wait_signal(handle);
    }
    T await_resume() {
      m_state->waiter = 0;
      if (m_state->error) {
        std::rethrow_exception(m_state->error);
      }
      if constexpr (!std::is_void_v<T>) {
        return std::move(*m_state->value);
      }
    }

  private:
    std::shared_ptr<State> m_state;
  };
  Awaiter operator co_await() const { return Awaiter(*this); }

private:
  void wake() const {
    if (m_state->waiter != 0) {
      m_state->scheduler->signal(m_state->waiter);
    }
  }
  std::shared_ptr<State> m_state;
};

// The answer end of `from_callback`: call it once, from any thread, with the result (or `fail`
// with an error). Copies share one answer; the first one given wins. If every copy is dropped
// unanswered, the awaiting task gets an error rather than waiting forever.
template <class T> class Callback {
  struct State {
    State(MainThreadQueue::Ticket work, Completion<T> result)
        : ticket(std::move(work)), completion(std::move(result)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    State(State&&) = delete;
    State& operator=(State&&) = delete;
    ~State() {
      if (!answered.exchange(true)) {
        deliver_error(std::make_exception_ptr(std::runtime_error("ended without an answer")));
      }
    }
    void deliver_error(std::exception_ptr error) {
      ticket.post([result = completion, error] { result.fail(error); });
    }
    std::atomic<bool> answered = false;
    MainThreadQueue::Ticket ticket;
    Completion<T> completion;
  };

public:
  Callback(MainThreadQueue::Ticket ticket, Completion<T> completion)
      : m_state(std::make_shared<State>(std::move(ticket), std::move(completion))) {}

  template <class U = T>
  requires(!std::is_void_v<U>) void operator()(U value) const {
    if (!m_state->answered.exchange(true)) {
      m_state->ticket.post([result = m_state->completion, answer = std::move(value)]() mutable {
        result.complete(std::move(answer));
      });
    }
  }
  void operator()() const requires std::is_void_v<T> {
    if (!m_state->answered.exchange(true)) {
      m_state->ticket.post([result = m_state->completion] { result.complete(); });
    }
  }
  void fail(std::exception_ptr error) const {
    if (!m_state->answered.exchange(true)) {
      m_state->deliver_error(std::move(error));
    }
  }

private:
  std::shared_ptr<State> m_state;
};

// Wraps a platform callback into an awaitable: when awaited, calls `start(Callback<T>)` and
// resumes the task with what the callback is given, on the main thread between frames. The
// work counts as in flight until then.
//   auto body = co_await from_callback<std::string>([&](Callback<std::string> done) {
//     client.get(address, std::move(done));
//   });
template <class T, class Start> class FromCallback {
public:
  explicit FromCallback(Start start) : m_start(std::move(start)) {}
  bool await_ready() const noexcept { return false; }
  template <class Promise> void await_suspend(std::coroutine_handle<Promise> handle) {
    auto& scheduler = detail::scheduler_of(handle.promise());
    m_awaiter.emplace(m_result);
    m_awaiter->await_suspend(handle);
    m_start(Callback<T>(scheduler.main_thread().begin_work(), m_result));
  }
  T await_resume() { return m_awaiter->await_resume(); }

private:
  Start m_start;
  Completion<T> m_result;
  std::optional<typename Completion<T>::Awaiter> m_awaiter;
};

template <class T, class Start>
[[nodiscard]] FromCallback<T, std::decay_t<Start>> from_callback(Start&& start) {
  return FromCallback<T, std::decay_t<Start>>(std::forward<Start>(start));
}

} // namespace zelvane
