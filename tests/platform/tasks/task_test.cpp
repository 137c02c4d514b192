/*
 * Checks coroutine tasks running inside the engine: waits on clocks and frames, groups of tasks,
 * cancelling, errors, and answers from callbacks and other threads. Tasks and controllers write
 * lines to one journal through g_journal, and the tests compare it with the order they expect,
 * usually after running some frames. A task runs at once up to its first wait, so lines can appear
 * before any frame. The frame counts rest on 60 frames to a second.
 */
#include "tests/support/engine_fixture.hpp"

#include "platform/engine/controller.hpp"
#include "platform/engine/screen.hpp"
#include "platform/tasks/awaitables.hpp"
#include "platform/tasks/completion.hpp"
#include "platform/tasks/task_scope.hpp"

#include <stdexcept>
#include <thread>

namespace zelvane::testing {
namespace {

using Journal = std::vector<std::string>;

// What the test controllers and tasks write down, in order.
// The registry makes the test controllers, so they reach the test through this.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
Journal* g_journal = nullptr;

void note(std::string line) { g_journal->push_back(std::move(line)); }

struct Guard {
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
  Guard(Guard&&) = delete;
  Guard& operator=(Guard&&) = delete;
  explicit Guard(std::string name) : m_name(std::move(name)) {}
  ~Guard() { note(m_name + " destroyed"); }
  std::string m_name;
};

// The guard lives in the coroutine's frame: a finished wait writes resumed and then destroyed, a
// cancelled one only destroyed. The name is taken by value because the frame outlives the call
// that made it.
Task<> guarded_wait(std::string name, double seconds) {
  const Guard guard(name);
  co_await wait_seconds(seconds);
  note(name + " resumed");
}

Task<> sleeper(std::string name, double seconds) {
  co_await wait_seconds(seconds);
  note(name);
}

Task<> failing_after(double seconds, std::string message) {
  co_await wait_seconds(seconds);
  throw std::runtime_error(message);
}

// Starts the task its test gives it, and writes its hooks down.
class Starter final : public Controller {
public:
  // The registry makes the test controllers, so they reach the test through this.
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
  static Task<> (*s_task)();
  void start() override {
    // Without a task the controller only writes its hooks down.
    if (s_task != nullptr) {
      start_task(s_task());
    }
  }
  void frame(float /*delta*/) override { note("frame " + std::to_string(engine().frame_count())); }
  void leave() override { note("leave"); }
};
// The registry makes the test controllers, so they reach the test through this.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
Task<> (*Starter::s_task)() = nullptr;

class TaskTest : public EngineTest {
public:
  TaskTest() {
    g_journal = &m_journal;
    // s_task is static and would otherwise carry over from the test before.
    Starter::s_task = nullptr;
    m_registry.add<Starter>("Starter");
    write_layout("plain", R"({"elements": [{"name": "Root"}]})");
    write_layout("started",
                 R"({"elements": [{"name": "Root", "controllers": [{"class": "Starter"}]}]})");
  }
  TaskTest(const TaskTest&) = delete;
  TaskTest& operator=(const TaskTest&) = delete;
  TaskTest(TaskTest&&) = delete;
  TaskTest& operator=(TaskTest&&) = delete;
  ~TaskTest() override {
    // The engine goes first: hooks and guards may still write to the journal while it is torn
    // down, and m_journal would be gone by the time the base class destroyed the engine.
    m_engine.reset();
    g_journal = nullptr;
  }

protected:
  Screen& plain_screen() {
    engine().load_screen("plain");
    return *engine().screen();
  }

  Journal m_journal;
};

struct ClockCase {
  const char* name;
  float time_scale;
  bool real_time;
  double seconds;
  int frames_to_finish; // 0: never within ten seconds
};

class ClockTest : public TaskTest, public ::testing::WithParamInterface<ClockCase> {};

Task<> wait_on_clock(bool real_time, double seconds) {
  if (real_time) {
    co_await wait_real_seconds(seconds);
  } else {
    co_await wait_seconds(seconds);
  }
  note("done");
}

// One frame short of the end nothing may be written, then one more frame must do it. At half speed
// a frame adds 1/120 second to the game clock, so game_half_speed needs 120 frames for its second,
// while real_half_speed still needs 60.
TEST_P(ClockTest, WaitEndsOnTheFrameItsClockReachesTheTime) {
  const auto& clock = GetParam();
  auto& screen = plain_screen();
  engine().set_time_scale(clock.time_scale);
  screen.start_task(wait_on_clock(clock.real_time, clock.seconds));
  if (clock.frames_to_finish == 0) {
    run_frames(600);
    EXPECT_TRUE(m_journal.empty());
    return;
  }
  run_frames(clock.frames_to_finish - 1);
  EXPECT_TRUE(m_journal.empty());
  run_frames(1);
  EXPECT_EQ(m_journal, Journal{"done"});
}

INSTANTIATE_TEST_SUITE_P(Clocks, ClockTest,
                         ::testing::Values(ClockCase{"game_second", 1.0F, false, 1.0, 60},
                                           ClockCase{"game_half_speed", 0.5F, false, 1.0, 120},
                                           ClockCase{"game_stopped", 0.0F, false, 0.5, 0},
                                           ClockCase{"real_half_speed", 0.5F, true, 1.0, 60},
                                           ClockCase{"real_stopped", 0.0F, true, 0.5, 30},
                                           ClockCase{"zero_waits_a_frame", 1.0F, false, 0.0, 1}),
                         [](const auto& clock_case) { return std::string(clock_case.param.name); });

Task<> frame_points(const Engine* engine) {
  for (int i = 0; i < 2; ++i) {
    co_await end_of_frame();
    note("end " + std::to_string(engine->frame_count()));
    co_await next_frame();
    note("next " + std::to_string(engine->frame_count()));
  }
}

// The first wait, begun before frame 1, ends at the end of that frame. The next_frame() asked for
// there resumes in frame 2 after the frame hook, and the end_of_frame() asked for next still falls
// in frame 2, so two rounds reach into frame 3.
TEST_F(TaskTest, NextFrameResumesAfterFrameHooksAndEndOfFrameAtTheEnd) {
  engine().load_screen("started");
  engine().screen()->start_task(frame_points(&engine()));
  run_frames(3);
  EXPECT_EQ(m_journal,
            (Journal{"frame 1", "end 1", "frame 2", "next 2", "end 2", "frame 3", "next 3"}));
}

TEST_F(TaskTest, CancellingRunsDestructorsAndWithdrawsTheWait) {
  plain_screen();
  TaskScope scope;
  scope.bind(engine().scheduler(), "test");
  scope.start(guarded_wait("sleeper", 1.0));
  // No frame has run: start() itself took the task to its wait.
  EXPECT_EQ(engine().scheduler().pending_waits(), 1U);
  scope.cancel_all();
  EXPECT_EQ(m_journal, Journal{"sleeper destroyed"});
  EXPECT_EQ(engine().scheduler().pending_waits(), 0U);
  run_frames(120);
  EXPECT_EQ(m_journal, Journal{"sleeper destroyed"});
}

TEST_F(TaskTest, LeavingTheScreenEndsControllersThenTheirTasks) {
  // Without captures the lambda converts to the plain function pointer; it only makes the task,
  // which Starter's start() then starts.
  Starter::s_task = [] { return guarded_wait("task", 5.0); };
  engine().load_screen("started");
  m_journal.clear();
  engine().load_screen("plain");
  EXPECT_EQ(m_journal, (Journal{"leave", "task destroyed"}));
  EXPECT_EQ(engine().scheduler().pending_waits(), 0U);
  // Goes beyond the 300 frames of the five second wait; the size also shows that the old
  // controller's frame hook no longer runs.
  run_frames(400);
  EXPECT_EQ(m_journal.size(), 2U);
}

Task<> both_sleepers() {
  co_await all_of(sleeper("short", 0.5), sleeper("long", 1.0));
  note("all");
}

// The members wait side by side: 30 frames for short and 60, not 90, for both.
TEST_F(TaskTest, AllOfResumesWhenTheLastMemberEnds) {
  plain_screen().start_task(both_sleepers());
  run_frames(30);
  EXPECT_EQ(m_journal, Journal{"short"});
  run_frames(30);
  EXPECT_EQ(m_journal, (Journal{"short", "long", "all"}));
}

Task<> nothing_to_wait() {
  co_await all_of(std::vector<Task<>>{});
  note("empty all-of passed");
}

TEST_F(TaskTest, AllOfWithNoMembersDoesNotWait) {
  plain_screen().start_task(nothing_to_wait());
  EXPECT_EQ(m_journal, Journal{"empty all-of passed"});
}

Task<> catching_all_of() {
  try {
    co_await all_of(failing_after(0.5, "member broke"), sleeper("long", 1.0));
  } catch (const std::runtime_error& failure) {
    note(std::string("caught ") + failure.what());
  }
}

// The first member breaks near frame 30, but its error is held until long ends in frame 60.
TEST_F(TaskTest, AllOfRethrowsAMembersErrorOnceAllHaveEnded) {
  plain_screen().start_task(catching_all_of());
  run_frames(59);
  EXPECT_TRUE(m_journal.empty());
  run_frames(1);
  EXPECT_EQ(m_journal, (Journal{"long", "caught member broke"}));
}

Task<> guarded_all_of() {
  co_await all_of(guarded_wait("first", 1.0), guarded_wait("second", 2.0));
}

TEST_F(TaskTest, CancellingAnAllOfCancelsItsMembers) {
  plain_screen();
  TaskScope scope;
  scope.bind(engine().scheduler(), "test");
  scope.start(guarded_all_of());
  scope.cancel_all();
  // Both members' frames are destroyed, in the order given, before cancel_all() returns.
  EXPECT_EQ(m_journal, (Journal{"first destroyed", "second destroyed"}));
  EXPECT_EQ(engine().scheduler().pending_waits(), 0U);
}

Task<int> answer() {
  co_await next_frame();
  co_return 42;
}

Task<> ask() {
  const int value = co_await answer();
  note("answer " + std::to_string(value));
  try {
    co_await failing_after(0.0, "inner");
  } catch (const std::runtime_error& failure) {
    note(std::string("caught ") + failure.what());
  }
}

// Frame 1 ends the next_frame() in answer(), and ask() goes straight on to the zero second wait,
// which still costs a frame, so the error is caught in frame 2.
TEST_F(TaskTest, AnAwaitedTaskGivesItsResultOrItsError) {
  plain_screen().start_task(ask());
  run_frames(2);
  EXPECT_EQ(m_journal, (Journal{"answer 42", "caught inner"}));
}

TEST_F(TaskTest, AnEscapingErrorIsLoggedAndTheGameGoesOn) {
  Starter::s_task = [] { return failing_after(0.1, "boom"); };
  engine().load_screen("started");
  engine().screen()->start_task(sleeper("other", 0.5));
  run_frames(30);
  EXPECT_TRUE(logged(LogLevel::error, "a task of Starter failed: boom"));
  // Starter's frame lines are in the journal too, so this looks for one line instead of comparing
  // the whole.
  EXPECT_NE(std::find(m_journal.begin(), m_journal.end(), "other"), m_journal.end());
}

// The parameter is a copy, and completing the test's own object still answers it: copies share one
// result.
Task<> receive(Completion<std::string> result) { note("got " + co_await result); }

TEST_F(TaskTest, ACompletionResumesItsTaskInTheNextFrame) {
  Completion<std::string> result;
  plain_screen().start_task(receive(result));
  result.complete("pictures");
  EXPECT_TRUE(m_journal.empty());
  run_frames(1);
  EXPECT_EQ(m_journal, Journal{"got pictures"});
}

TEST_F(TaskTest, ACompletedCompletionDoesNotWait) {
  Completion<std::string> result;
  result.complete("early");
  plain_screen().start_task(receive(result));
  EXPECT_EQ(m_journal, Journal{"got early"});
}

// The function given to from_callback runs while the task is being started, so the worker exists
// when the test joins it. The thread copies done, as the reference may not outlive that function.
// Both pointers must stay valid until the task has resumed.
Task<> fetch_on_worker(std::thread* worker, std::thread::id* resumed_on) {
  const auto body =
      co_await from_callback<std::string>([worker](const Callback<std::string>& done) {
        *worker = std::thread([done] { done("from the worker"); });
      });
  *resumed_on = std::this_thread::get_id();
  note(body);
}

TEST_F(TaskTest, ACallbackFromAnotherThreadIsDeliveredOnTheMainThreadBetweenFrames) {
  std::thread worker;
  std::thread::id resumed_on;
  plain_screen().start_task(fetch_on_worker(&worker, &resumed_on));
  worker.join();
  // join() has returned, so done was called, but its answer waits in the queue for the next frame.
  EXPECT_FALSE(engine().main_thread().idle());
  EXPECT_TRUE(m_journal.empty());
  run_frames(1);
  EXPECT_EQ(m_journal, Journal{"from the worker"});
  EXPECT_EQ(resumed_on, std::this_thread::get_id());
  EXPECT_TRUE(engine().main_thread().idle());
}

// The callback is let go without being called, which has to count as a failed answer and wake the
// task.
Task<> lose_the_callback() {
  try {
    co_await from_callback<int>([](const Callback<int>& /*dropped*/) {});
  } catch (const std::runtime_error& failure) {
    note(std::string("failed: ") + failure.what());
  }
}

TEST_F(TaskTest, ACallbackDroppedUnansweredFailsTheTaskInsteadOfHangingIt) {
  plain_screen().start_task(lose_the_callback());
  run_frames(1);
  EXPECT_EQ(m_journal, Journal{"failed: ended without an answer"});
  EXPECT_TRUE(engine().main_thread().idle());
}

// Stops every task of its controller from inside one of them.
class SelfStopper final : public Controller {
public:
  void start() override { start_task(run()); }
  Task<> run() {
    const Guard guard("self");
    co_await next_frame();
    // A running coroutine cannot be destroyed from inside itself; it goes on to its next wait and
    // is destroyed there, which runs guard's destructor.
    stop_tasks();
    note("still running until the next wait");
    co_await next_frame();
    note("never");
  }
};

TEST_F(TaskTest, ATaskMayStopItsOwnController) {
  m_registry.add<SelfStopper>("SelfStopper");
  write_layout("stopper",
               R"({"elements": [{"name": "Root", "controllers": [{"class": "SelfStopper"}]}]})");
  engine().load_screen("stopper");
  run_frames(3);
  EXPECT_EQ(m_journal, (Journal{"still running until the next wait", "self destroyed"}));
  EXPECT_EQ(engine().scheduler().pending_waits(), 0U);
}

} // namespace
} // namespace zelvane::testing
