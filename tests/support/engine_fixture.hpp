#pragma once

#include "app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random_source.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/key_value_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace zelvane::testing {

// An engine over in-memory stores and a scratch layout folder; each test writes the layouts it
// loads and registers the controllers they name.
class EngineTest : public ::testing::Test {
public:
  EngineTest() {
    m_folder = std::filesystem::temp_directory_path() /
               ("zelvane-engine-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder / "layouts");
    log().add_sink(m_log);
  }
  EngineTest(const EngineTest&) = delete;
  EngineTest& operator=(const EngineTest&) = delete;
  EngineTest(EngineTest&&) = delete;
  EngineTest& operator=(EngineTest&&) = delete;
  ~EngineTest() override {
    m_engine.reset();
    log().remove_sink(m_log);
    std::filesystem::remove_all(m_folder);
  }

protected:
  void write_layout(const std::string& name, const std::string& json) const {
    std::ofstream(m_folder / "layouts" / (name + ".json")) << json;
  }

  // The engine, made on first use so that tests register controllers first.
  Engine& engine() {
    if (!m_engine) {
      m_engine =
          std::make_unique<Engine>(EngineServices{m_preferences, m_credentials, m_random,
                                                  m_settings, m_folder, m_folder / "layouts"},
                                   m_registry);
    }
    return *m_engine;
  }

  void run_frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine().run_frame(1.0 / 60.0);
    }
  }

  // Whether a line of that level containing `fragment` was logged since the last call.
  bool logged(LogLevel level, const std::string& fragment) {
    bool found = false;
    for (const auto& line : m_log->take()) {
      found = found || (line.level == level && line.text.find(fragment) != std::string::npos);
    }
    return found;
  }

  std::filesystem::path m_folder;
  std::shared_ptr<MemoryLogSink> m_log = std::make_shared<MemoryLogSink>();
  PreferenceStore m_preferences;
  CredentialStore m_credentials;
  SeededRandom m_random{7};
  Settings m_settings;
  ControllerRegistry m_registry;
  std::unique_ptr<Engine> m_engine;
};

} // namespace zelvane::testing
