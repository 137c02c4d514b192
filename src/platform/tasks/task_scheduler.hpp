#pragma once

#include "platform/tasks/task.hpp"

#include <coroutine>
#include <cstdint>
#include <map>
#include <vector>

namespace zelvane {

class MainThreadQueue;

using WaitId = std::uint64_t;

// Keeps the pending waits of every task and resumes them at their point of the frame. The
// clocks only move when the engine says a frame began, so tests advance time without sleeping.
// Every wait but the end of frame resumes at the earliest in the next frame.
class TaskScheduler {
public:
  explicit TaskScheduler(MainThreadQueue& main_thread);
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;
  TaskScheduler(TaskScheduler&&) = delete;
  TaskScheduler& operator=(TaskScheduler&&) = delete;
  ~TaskScheduler();

  // Game time moves by the time scale; real time does not.
  double game_time() const { return m_game_time; }
  double real_time() const { return m_real_time; }
  std::uint64_t frame() const { return m_frame; }
  MainThreadQueue& main_thread() const { return m_main_thread; }

  // The frame loop's side.
  void begin_frame(double game_delta, double real_delta);
  // Game-time and real-time waits that are due, and next-frame waits.
  void resume_due();
  // Waits whose completion has arrived.
  void resume_signalled();
  void resume_end_of_frame();

  // The awaitables' side. Each returns the id the awaiter withdraws when it is destroyed.
  enum class Clock { game, real };
  WaitId wait_for(Clock clock, double seconds, std::coroutine_handle<> waiter);
  WaitId wait_next_frame(std::coroutine_handle<> waiter);
  WaitId wait_end_of_frame(std::coroutine_handle<> waiter);
  // Resumed after `signal(id)`, at the next point where signalled waits resume.
  WaitId wait_signal(std::coroutine_handle<> waiter);
  void signal(WaitId id);
  void cancel(WaitId id) noexcept;
  std::size_t pending_waits() const { return m_waits.size(); }

  // Resumes a task; tasks retired while it runs are destroyed once it suspends again.
  void run(std::coroutine_handle<> handle);
  // Destroys a task now, or after the running task suspends when called from inside one.
  void retire(Task<> task);
  bool running() const { return m_depth > 0; }

private:
  enum class Kind { timed, next_frame, end_of_frame, signal };
  struct Wait {
    Kind kind = Kind::timed;
    Clock clock = Clock::game;
    double due = 0.0;
    std::uint64_t frame = 0;
    bool signalled = false;
    std::coroutine_handle<> waiter;
  };
  WaitId add(Wait wait);
  void resume_matching(bool (*due)(const Wait&, const TaskScheduler&));

  MainThreadQueue& m_main_thread;
  std::map<WaitId, Wait> m_waits;
  WaitId m_next_id = 1;
  double m_game_time = 0.0;
  double m_real_time = 0.0;
  std::uint64_t m_frame = 0;
  int m_depth = 0;
  std::vector<Task<>> m_retired;
};

} // namespace zelvane
