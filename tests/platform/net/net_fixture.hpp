#pragma once

#include "platform/net/http_client.hpp"
#include "platform/tasks/task_scope.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

namespace zelvane::testing {

// An engine whose frames deliver the answers, a task scope to await them in, a scratch folder
// and the log lines written during the test.
class NetTest : public EngineTest {
public:
  NetTest() : EngineTest(3) { m_tasks.bind(engine().scheduler(), "net test"); }
  NetTest(const NetTest&) = delete;
  NetTest& operator=(const NetTest&) = delete;
  NetTest(NetTest&&) = delete;
  NetTest& operator=(NetTest&&) = delete;
  ~NetTest() override { m_tasks.cancel_all(); }

protected:
  MainThreadQueue& main_thread() { return engine().main_thread(); }

  // Runs frames until `done` holds, waiting in wall time for answers between them; gives up
  // after a long while so that a lost answer fails the test instead of hanging it.
  template <class Done> bool run_until(Done done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) {
        return false;
      }
      main_thread().wait_for_delivery(std::chrono::milliseconds(50));
      engine().run_frame(1.0 / 60.0);
    }
    return true;
  }

  // Blocks in wall time until every answer in flight has been posted, without delivering any.
  bool wait_until_posted() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (main_thread().in_flight() != 0) {
      if (std::chrono::steady_clock::now() > give_up) {
        return false;
      }
      main_thread().wait_for_delivery(std::chrono::milliseconds(50));
    }
    return true;
  }

  HttpResponse await_response(const Completion<HttpResponse>& request) {
    std::optional<HttpResponse> response;
    m_tasks.start(receive(request, response));
    EXPECT_TRUE(run_until([&] { return response.has_value(); })) << "no answer arrived";
    return response.value_or(HttpResponse::failure("no answer arrived"));
  }

  // Whether any line logged during the test holds `fragment`.
  bool logged(const std::string& fragment) const {
    return std::ranges::any_of(m_log->lines(), [&](const LogLine& line) {
      return line.text.find(fragment) != std::string::npos;
    });
  }

  TaskScope m_tasks;

private:
  static Task<> receive(Completion<HttpResponse> request, std::optional<HttpResponse>& response) {
    response = co_await request;
  }
};

} // namespace zelvane::testing
