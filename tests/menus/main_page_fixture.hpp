#pragma once

#include "advertising/advertising_controllers.hpp"
#include "app/settings.hpp"
#include "backend/backend_controllers.hpp"
#include "backend/options/options_controllers.hpp"
#include "local/local_controllers.hpp"
#include "menus/menus_controllers.hpp"
#include "navigation/navigation_controllers.hpp"
#include "online/online_controllers.hpp"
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
#include <memory>
#include <string>
#include <unistd.h>

namespace zelvane::menus::testing {

// The game's own main page layout on an engine whose backend answers are held until the test
// gives them.
class MainPageTest : public ::testing::Test {
public:
  static constexpr std::string_view k_cloud = "http://cloud.test/";

  MainPageTest()
      : m_folder(std::filesystem::temp_directory_path() /
                 ("zelvane-menus-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    register_advertising_controllers(m_registry);
    register_navigation_controllers(m_registry);
    register_local_controllers(m_registry);
    register_menus_controllers(m_registry);
    register_options_controllers(m_registry);
    register_backend_controllers(m_registry);
    register_online_controllers(m_registry);
    m_settings.backend = BackendMode::remote;
    m_settings.cloud_backend = std::string(k_cloud);
    m_settings.web_backend = "http://web.test/vrell/";
    const char* source = std::getenv("ZELVANE_SOURCE_DIR");
    const auto layouts = std::filesystem::path(source != nullptr ? source : ".") / "assets/layouts";
    m_engine = std::make_unique<Engine>(
        EngineServices{m_preferences, m_credentials, m_random, m_settings, m_folder, layouts},
        m_registry);
    m_engine->set_network(m_http, m_pictures);
    log().add_sink(m_log);
  }
  MainPageTest(const MainPageTest&) = delete;
  MainPageTest& operator=(const MainPageTest&) = delete;
  MainPageTest(MainPageTest&&) = delete;
  MainPageTest& operator=(MainPageTest&&) = delete;
  ~MainPageTest() override {
    m_engine.reset();
    log().remove_sink(m_log);
    std::filesystem::remove_all(m_folder);
  }

protected:
  Engine& engine() { return *m_engine; }
  Screen& screen() { return *m_engine->screen(); }
  Element& get(std::string_view path) { return screen().get(path); }
  void press(std::string_view path) { m_engine->press(get(path)); }
  void run_frames(int count) {
    for (int i = 0; i < count; ++i) {
      m_engine->run_frame(1.0 / 60.0);
    }
  }
  void run_seconds(double seconds) { run_frames(static_cast<int>(std::ceil(seconds * 60.0))); }

  // Loads the page and runs its first frame, so that its start has run and getdata is sent.
  void load_main_page(std::string_view name = "menu1.1") {
    m_engine->load_screen(name);
    run_frames(1);
  }
  // Answers the page's last getdata request.
  void answer_getdata(int status, std::string body) {
    ASSERT_FALSE(m_http.requests().empty());
    ASSERT_NE(m_http.last().url.find("center2gen?call=getdata"), std::string::npos);
    m_http.answer_last(status, std::move(body));
    run_frames(2);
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
  SeededRandom m_random{5};
  Settings m_settings;
  ControllerRegistry m_registry;
  backend::testing::HeldHttpClient m_http;
  PictureDownloader m_pictures{m_http, m_folder / std::string(k_picture_cache_folder)};
  std::unique_ptr<Engine> m_engine;
};

} // namespace zelvane::menus::testing
