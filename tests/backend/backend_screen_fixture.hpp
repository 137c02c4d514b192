#pragma once

#include "advertising/advertising_controllers.hpp"
#include "backend/backend_controllers.hpp"
#include "catalogue/parts/catalogue_controllers.hpp"
#include "local/local_controllers.hpp"
#include "navigation/navigation_controllers.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/net/picture_downloader.hpp"
#include "tests/backend/held_http_client.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zelvane::backend::testing {

// The game's own layouts of the start and account screens over a held client, so that each
// test says what the backend answers.
class BackendScreenTest : public zelvane::testing::EngineTest {
public:
  static constexpr std::string_view k_base = "http://backend.test/";

  BackendScreenTest() : EngineTest(11) {
    register_backend_controllers(m_registry);
    register_local_controllers(m_registry);
    register_advertising_controllers(m_registry);
    register_navigation_controllers(m_registry);
    register_catalogue_controllers(m_registry);
    m_settings.backend = BackendMode::remote;
    m_settings.web_backend = std::string(k_base) + "vrell/";
    m_settings.cloud_backend = std::string(k_base);
    link_layouts("assets/layouts");
    // The boot ends on the main page; a bare one keeps these tests to the screens they test.
    write_layout("menu1.1", R"({"elements": [{"name": "menu1.1"}]})");
    engine().set_network(m_http, m_pictures);
  }
  BackendScreenTest(const BackendScreenTest&) = delete;
  BackendScreenTest& operator=(const BackendScreenTest&) = delete;
  BackendScreenTest(BackendScreenTest&&) = delete;
  BackendScreenTest& operator=(BackendScreenTest&&) = delete;
  ~BackendScreenTest() override { m_engine.reset(); }

protected:
  HeldHttpClient m_http;
  PictureDownloader m_pictures{m_http, m_folder / "pictures"};
};

} // namespace zelvane::backend::testing
