// The mouse in the window: a drag swipes between the main page, the inventory and the profile;
// the wheel scrolls the leaderboard's rows.

#include "window_fixture.hpp"

#include "app/frame_loop.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"
#include "platform/net/curl/curl_http_client.hpp"
#include "platform/net/picture_downloader.hpp"
#include "state/preference_keys.hpp"
#include "tests/platform/net/test_http_server.hpp"

#include <chrono>
#include <string>

namespace zelvane::testing {
namespace {

class WindowPointerTest : public WindowTest {
protected:
  WindowPointerTest() {
    use_game_layouts();
    for (const auto* tutorial : {"3", "4", "21"}) {
      m_preferences.set_text(keys::tutorial(tutorial), "done");
    }
  }

  // Turns frames until the active screen is `name`, for at most five seconds.
  static bool turn_until_screen(FrameLoop& loop, const Engine& engine, const std::string& name) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine.screen()->name() != name && std::chrono::steady_clock::now() < give_up) {
      if (!loop.turn()) {
        return false;
      }
    }
    return engine.screen()->name() == name;
  }

  // A drag along the middle of the screen from `from_x` to `to_x`, one move a frame, held until
  // the screen is `name`, then let go.
  bool drag_to(FrameLoop& loop, float from_x, float to_x, const std::string& name) {
    push_button(SDL_MOUSEBUTTONDOWN, from_x, 0.0F);
    if (!loop.turn()) {
      return false;
    }
    for (int step = 1; step <= 4; ++step) {
      push_motion(from_x + (to_x - from_x) * static_cast<float>(step) / 4.0F, 0.0F);
      if (!loop.turn()) {
        return false;
      }
    }
    const bool arrived = turn_until_screen(loop, engine(), name);
    push_button(SDL_MOUSEBUTTONUP, to_x, 0.0F);
    return loop.turn() && arrived;
  }
};

TEST_F(WindowPointerTest, AMouseDragSwipesBetweenTheThreeScreens) {
  sdl::GameWindow window("Zelvane", media_sources(engine()));
  engine().load_screen("menu");
  FrameLoop loop(engine(), window, nullptr);
  ASSERT_TRUE(loop.turn());

  // To the left: the inventory, on the main page's right; back to the right: the main page,
  // and once more: the profile.
  EXPECT_TRUE(drag_to(loop, 200.0F, -300.0F, "inv")) << engine().screen()->name();
  EXPECT_TRUE(drag_to(loop, -300.0F, 200.0F, "menu")) << engine().screen()->name();
  EXPECT_TRUE(drag_to(loop, -300.0F, 200.0F, "profile")) << engine().screen()->name();
}

TEST_F(WindowPointerTest, TheWheelScrollsTheLeaderboardRows) {
  std::string rows;
  for (int i = 0; i < 40; ++i) {
    rows += "player" + std::to_string(i) + "[(==)})]" + std::to_string(1000 - i) + "|";
  }
  TestHttpServer server([&rows](const SeenRequest&) { return CannedAnswer{200, rows + "_5", {}}; });
  m_settings.backend = BackendMode::remote;
  m_settings.cloud_backend = server.url("/");
  CurlHttpClient http(engine().main_thread());
  PictureDownloader pictures(http, m_folder / "pictures");
  engine().set_network(http, pictures);
  sdl::GameWindow window("Zelvane", media_sources(engine()));
  engine().load_screen("leaderboard");
  FrameLoop loop(engine(), window, nullptr);
  engine().press(engine().screen()->get("MoneyMode"));
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (engine().screen()->find("player row") == nullptr &&
         std::chrono::steady_clock::now() < give_up) {
    ASSERT_TRUE(loop.turn());
  }
  ASSERT_NE(engine().screen()->find("player row"), nullptr);
  ASSERT_TRUE(loop.turn());
  const auto& list = engine().screen()->get("ListView");
  const float top = list.position().y;

  // Three notches towards the player bring later rows up by three rows' height; more notches
  // away from the player than that stop at the first row.
  push_wheel(-3);
  ASSERT_TRUE(loop.turn());
  EXPECT_FLOAT_EQ(list.position().y, top + 300.0F);
  push_wheel(5);
  ASSERT_TRUE(loop.turn());
  EXPECT_FLOAT_EQ(list.position().y, top);
  engine().use_offline_network();
}

} // namespace
} // namespace zelvane::testing
