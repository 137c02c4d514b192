/*
 * Builds the common ground for the online tests: an engine with the controllers registered,
 * layouts linked from two folders, and the web, cloud and card addresses placed under one test
 * host. Requests go to a held HTTP client, so a test presses a control, looks at the request that
 * went out, then calls answer() to deliver a reply and run the frames that let it arrive. The
 * token is stored up front, which is how request addresses come to carry it.
 */
#pragma once

#include "tests/backend/held_http_client.hpp"
#include "tests/support/engine_fixture.hpp"

#include "advertising/admanager.hpp"
#include "advertising/advertising_controllers.hpp"
#include "advertising/advertising_provider.hpp"
#include "advertising/placeholder_advertising.hpp"
#include "catalogue/parts/catalogue_controllers.hpp"
#include "catalogue/parts/pack_image_cache.hpp"
#include "local/local_controllers.hpp"
#include "navigation/navigation_controllers.hpp"
#include "online/online_controllers.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/net/picture_downloader.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <string>

namespace zelvane::online::testing {

// The game's own layouts (and any the test writes) on an engine whose backend answers only
// when the test says so.
class OnlineTest : public zelvane::testing::EngineTest {
public:
  static constexpr std::string_view k_base = "http://backend.test/";
  static constexpr std::string_view k_token = "t0k";

  OnlineTest() {
    register_online_controllers(m_registry);
    register_local_controllers(m_registry);
    register_advertising_controllers(m_registry);
    register_navigation_controllers(m_registry);
    register_catalogue_controllers(m_registry);
    link_layouts("assets/layouts");
    link_layouts("tests/online/layouts");
    m_settings.web_backend = std::string(k_base) + "vrell/";
    m_settings.cloud_backend = std::string(k_base);
    m_settings.card_images = std::string(k_base) + "vrell/cards/";
    m_credentials.set_text(keys::k_token, std::string(k_token));
    engine().set_network(m_http, m_pictures);
  }
  OnlineTest(const OnlineTest&) = delete;
  OnlineTest& operator=(const OnlineTest&) = delete;
  OnlineTest(OnlineTest&&) = delete;
  OnlineTest& operator=(OnlineTest&&) = delete;
  // The engine was handed m_http and m_pictures, and members of this class are destroyed before
  // those of its base, so the engine has to go first.
  ~OnlineTest() override { m_engine.reset(); }

protected:
  // Answers the last request and lets the answer arrive.
  void answer(int status, std::string body) {
    m_http.answer_last(status, std::move(body));
    run_frames(2);
  }

  // The pack pictures the boot would have kept for `id`'s booster screen.
  void cache_pack_pictures(std::string_view id) const {
    // Keys are the pack id plus "-0" or "-1", so "003" gives "003-0" and "003-1".
    const catalogue::PackImageCache cache(m_folder);
    const Picture pixel{1, 1, {255, 255, 255, 255}};
    cache.save(std::string(id) + "-0", pixel);
    cache.save(std::string(id) + "-1", pixel);
  }
  // The controller pointer is used unchecked, so a screen holding an admanager must be loaded
  // first.
  void load_rewarded_ad() { engine().screen()->find_controller<admanager>()->LoadRewardedAd(); }

  backend::testing::HeldHttpClient m_http;
  PictureDownloader m_pictures{m_http, m_folder / "pictures"};
  PlaceholderAdvertising m_ads;
  // Built from m_ads, so it must stay declared after it.
  InstalledAdvertising m_installed_ads{m_ads};
};

} // namespace zelvane::online::testing
