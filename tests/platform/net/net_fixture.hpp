#pragma once

#include "app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random_source.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/net/http_client.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/tasks/task_scope.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace zelvane::testing {

// An engine whose frames deliver the answers, a task scope to await them in, a scratch folder
// and the log lines written during the test.
class NetTest : public ::testing::Test {
public:
  NetTest() {
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    log().add_sink(m_log);
    m_tasks.bind(m_engine.scheduler(), "net test");
  }
  NetTest(const NetTest&) = delete;
  NetTest& operator=(const NetTest&) = delete;
  NetTest(NetTest&&) = delete;
  NetTest& operator=(NetTest&&) = delete;
  ~NetTest() override {
    m_tasks.cancel_all();
    log().remove_sink(m_log);
    std::filesystem::remove_all(m_folder);
  }

protected:
  MainThreadQueue& main_thread() { return m_engine.main_thread(); }

  // Runs frames until `done` holds, waiting in wall time for answers between them; gives up
  // after a long while so that a lost answer fails the test instead of hanging it.
  template <class Done> bool run_until(Done done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) {
        return false;
      }
      main_thread().wait_for_delivery(std::chrono::milliseconds(50));
      m_engine.run_frame(1.0 / 60.0);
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

  bool logged(const std::string& fragment) const {
    return std::ranges::any_of(m_log->lines(), [&](const LogLine& line) {
      return line.text.find(fragment) != std::string::npos;
    });
  }

  std::filesystem::path m_folder = scratch_folder();
  std::shared_ptr<MemoryLogSink> m_log = std::make_shared<MemoryLogSink>();
  PreferenceStore m_preferences;
  CredentialStore m_credentials;
  SeededRandom m_random{3};
  Settings m_settings;
  ControllerRegistry m_registry;
  Engine m_engine{EngineServices{m_preferences, m_credentials, m_random, m_settings, m_folder,
                                 m_folder / "layouts"},
                  m_registry};
  TaskScope m_tasks;

private:
  // One folder per test; a parameterised test's name holds "/", which a file name must not.
  static std::filesystem::path scratch_folder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return std::filesystem::temp_directory_path() /
           ("zelvane-net-" + std::to_string(::getpid()) + "-" + name);
  }
  static Task<> receive(Completion<HttpResponse> request, std::optional<HttpResponse>& response) {
    response = co_await request;
  }
};

} // namespace zelvane::testing
