#pragma once

#include "advertising/advertising_controllers.hpp"
#include "catalogue/parts/catalogue_controllers.hpp"
#include "local/local_controllers.hpp"
#include "navigation/navigation_controllers.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/net/http_client.hpp"
#include "platform/net/picture_downloader.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zelvane::local::testing {

// Holds every request until the test answers it, so that a test decides when each picture
// arrives.
class HeldHttpClient final : public HttpClient {
public:
  Completion<HttpResponse> get(std::string url) override {
    m_pending.push_back({std::move(url), {}});
    return m_pending.back().answer;
  }
  Completion<HttpResponse> post_json(std::string url, std::string /*body*/,
                                     std::vector<HttpHeader> /*headers*/) override {
    ADD_FAILURE() << "the local screens post nothing, but posted to " << url;
    Completion<HttpResponse> refused;
    refused.complete(HttpResponse::failure("no posts here"));
    return refused;
  }

  std::vector<std::string> pending() const {
    std::vector<std::string> urls;
    for (const auto& request : m_pending) {
      urls.push_back(request.url);
    }
    return urls;
  }

  // Answers every pending request for `url` with a picture, or with a 404 when `found` is
  // false. Returns how many there were.
  int answer(const std::string& url, bool found = true) {
    int answered = 0;
    std::erase_if(m_pending, [&](Pending& request) {
      if (request.url != url) {
        return false;
      }
      HttpResponse response;
      response.status = found ? 200 : 404;
      response.body = found ? std::string("\xff\xd8\xff a picture") : "not found";
      request.answer.complete(std::move(response));
      ++answered;
      return true;
    });
    return answered;
  }

private:
  struct Pending {
    std::string url;
    Completion<HttpResponse> answer;
  };
  std::vector<Pending> m_pending;
};

// The game's own layouts of the local screens on an engine whose card pictures come from a
// held client.
class LocalScreenTest : public zelvane::testing::EngineTest {
public:
  static constexpr std::string_view k_cards = "http://cards.test/cards/";

  LocalScreenTest() : EngineTest(3) {
    register_local_controllers(m_registry);
    register_advertising_controllers(m_registry);
    register_navigation_controllers(m_registry);
    register_catalogue_controllers(m_registry);
    m_settings.card_images = std::string(k_cards);
    link_layouts("assets/layouts");
    engine().set_network(m_http, m_pictures);
  }
  LocalScreenTest(const LocalScreenTest&) = delete;
  LocalScreenTest& operator=(const LocalScreenTest&) = delete;
  LocalScreenTest(LocalScreenTest&&) = delete;
  LocalScreenTest& operator=(LocalScreenTest&&) = delete;
  ~LocalScreenTest() override { m_engine.reset(); }

protected:
  static std::string card_url(std::string_view collection, int number) {
    return std::string(k_cards) + std::string(collection) + "/" + std::to_string(number) + ".jpg";
  }

  HeldHttpClient m_http;
  PictureDownloader m_pictures{m_http, m_folder / "pictures"};
};

} // namespace zelvane::local::testing
