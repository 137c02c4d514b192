#pragma once

#include "advertising/advertising_controllers.hpp"
#include "app/settings.hpp"
#include "backend/backend_controllers.hpp"
#include "local/local_controllers.hpp"
#include "navigation/navigation_controllers.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random_source.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/net/picture_downloader.hpp"
#include "platform/store/key_value_store.hpp"
#include "tests/backend/held_http_client.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace zelvane::backend::testing {

// The game's own layouts of the start and account screens over a held client, so that each
// test says what the backend answers.
class BackendScreenTest : public ::testing::Test {
public:
  static constexpr std::string_view k_base = "http://backend.test/";

  BackendScreenTest()
      : m_folder(std::filesystem::temp_directory_path() /
                 ("zelvane-backend-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    log().add_sink(m_log);
    register_backend_controllers(m_registry);
    register_local_controllers(m_registry);
    register_advertising_controllers(m_registry);
    register_navigation_controllers(m_registry);
    m_settings.backend = BackendMode::remote;
    m_settings.web_backend = std::string(k_base) + "vrell/";
    m_settings.cloud_backend = std::string(k_base);
    const char* source = std::getenv("ZELVANE_SOURCE_DIR");
    const auto layouts = m_folder / "layouts";
    std::filesystem::copy(std::filesystem::path(source != nullptr ? source : ".") /
                              "assets/layouts",
                          layouts, std::filesystem::copy_options::recursive);
    // The boot ends on the main page; a bare one keeps these tests to the screens they test.
    std::ofstream(layouts / "menu1.1.json") << R"({"elements": [{"name": "menu1.1"}]})";
    m_engine = std::make_unique<Engine>(
        EngineServices{m_preferences, m_credentials, m_random, m_settings, m_folder, layouts},
        m_registry);
    m_engine->set_network(m_http, m_pictures);
  }
  BackendScreenTest(const BackendScreenTest&) = delete;
  BackendScreenTest& operator=(const BackendScreenTest&) = delete;
  BackendScreenTest(BackendScreenTest&&) = delete;
  BackendScreenTest& operator=(BackendScreenTest&&) = delete;
  ~BackendScreenTest() override {
    m_engine.reset();
    log().remove_sink(m_log);
    std::filesystem::remove_all(m_folder);
  }

protected:
  Engine& engine() { return *m_engine; }
  Element& get(std::string_view path) { return m_engine->screen()->get(path); }
  void press(std::string_view path) { m_engine->press(get(path)); }
  void type(std::string_view path, const std::string& text) { m_engine->type(get(path), text); }
  void run_frames(int count) {
    for (int i = 0; i < count; ++i) {
      m_engine->run_frame(1.0 / 60.0);
    }
  }
  void run_seconds(double seconds) { run_frames(static_cast<int>(std::ceil(seconds * 60.0))); }
  // Every line logged since the last call, one per line.
  std::string take_log() {
    std::string text;
    for (const auto& line : m_log->take()) {
      text += line.text + "\n";
    }
    return text;
  }

  std::filesystem::path m_folder;
  std::shared_ptr<MemoryLogSink> m_log = std::make_shared<MemoryLogSink>();
  PreferenceStore m_preferences;
  CredentialStore m_credentials;
  SeededRandom m_random{11};
  Settings m_settings;
  ControllerRegistry m_registry;
  HeldHttpClient m_http;
  PictureDownloader m_pictures{m_http, m_folder / "pictures"};
  std::unique_ptr<Engine> m_engine;
};

} // namespace zelvane::backend::testing
