#pragma once

#include "advertising/advertising_controllers.hpp"
#include "backend/backend_controllers.hpp"
#include "backend/options/options_controllers.hpp"
#include "catalogue/parts/catalogue_controllers.hpp"
#include "local/local_controllers.hpp"
#include "menus/menus_controllers.hpp"
#include "navigation/navigation_controllers.hpp"
#include "online/online_controllers.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/net/picture_downloader.hpp"
#include "tests/backend/held_http_client.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zelvane::menus::testing {

// The game's own main page layout on an engine whose backend answers are held until the test
// gives them.
class MainPageTest : public zelvane::testing::EngineTest {
public:
  static constexpr std::string_view k_cloud = "http://cloud.test/";

  MainPageTest() : EngineTest(5) {
    register_advertising_controllers(m_registry);
    register_navigation_controllers(m_registry);
    register_local_controllers(m_registry);
    register_menus_controllers(m_registry);
    register_options_controllers(m_registry);
    register_backend_controllers(m_registry);
    register_online_controllers(m_registry);
    register_catalogue_controllers(m_registry);
    m_settings.backend = BackendMode::remote;
    m_settings.cloud_backend = std::string(k_cloud);
    m_settings.web_backend = "http://web.test/vrell/";
    link_layouts("assets/layouts");
    engine().set_network(m_http, m_pictures);
  }
  MainPageTest(const MainPageTest&) = delete;
  MainPageTest& operator=(const MainPageTest&) = delete;
  MainPageTest(MainPageTest&&) = delete;
  MainPageTest& operator=(MainPageTest&&) = delete;
  ~MainPageTest() override { m_engine.reset(); }

protected:
  // Loads the page and runs its first frame, so that its start has run and getdata is sent.
  void load_main_page(std::string_view name = "menu1.1") {
    engine().load_screen(name);
    run_frames(1);
  }
  // Answers the page's last getdata request.
  void answer_getdata(int status, std::string body) {
    ASSERT_FALSE(m_http.requests().empty());
    ASSERT_NE(m_http.last().url.find("center2gen?call=getdata"), std::string::npos);
    m_http.answer_last(status, std::move(body));
    run_frames(2);
  }

  backend::testing::HeldHttpClient m_http;
  PictureDownloader m_pictures{m_http, m_folder / std::string(k_picture_cache_folder)};
};

} // namespace zelvane::menus::testing
