// The windowed game's frame loop on SDL's dummy video driver: a real window, events and
// drawing, with nothing shown.

#include "window_fixture.hpp"

#include "app/asset_folders.hpp"
#include "app/frame_loop.hpp"
#include "platform/engine/screen.hpp"
#include "platform/net/curl/curl_http_client.hpp"
#include "platform/net/picture_downloader.hpp"
#include "platform/sdl/game_window.hpp"
#include "state/preference_keys.hpp"
#include "test_server.hpp"

#include <chrono>
#include <filesystem>
#include <string>

namespace zelvane::testing {
namespace {

TEST_F(WindowTest, AControlAskingForAScreenWithNoLayoutLeavesTheWindowRunning) {
  write_layout("start", R"({"elements": [{
    "name": "start", "size": [1080, 1920],
    "controllers": [{"class": "GoToSceneGENERAL"}],
    "children": [{"name": "ToTheMainPage", "size": [1080, 1920], "picture": "white",
                  "on_press": [{"call": "GoToSceneGENERAL.GOTO", "arg": "menu1.1"}]}]
  }]})");
  sdl::GameWindow window("Zelvane", media_sources(engine()));
  engine().load_screen("start");
  FrameLoop loop(engine(), window, nullptr);
  ASSERT_TRUE(loop.turn());

  push_click(sdl::GameWindow::k_default_width / 2, sdl::GameWindow::k_default_height / 2);
  for (int frame = 0; frame < 10; ++frame) {
    ASSERT_TRUE(loop.turn()) << "frame " << frame;
  }
  EXPECT_TRUE(logged(LogLevel::error, "\"menu1.1\" cannot be loaded"));
  ASSERT_NE(engine().screen(), nullptr);
  EXPECT_EQ(engine().screen()->name(), "start");

  // Still taking presses, and closing the window ends the loop.
  push_click(sdl::GameWindow::k_default_width / 2, sdl::GameWindow::k_default_height / 2);
  ASSERT_TRUE(loop.turn());
  EXPECT_TRUE(logged(LogLevel::error, "\"menu1.1\" cannot be loaded"));
  push_quit();
  EXPECT_FALSE(loop.turn());
}

// Frames that look as the one shown are not drawn; a change on screen, or the window shown
// again, draws the next one.
TEST_F(WindowTest, OnlyFramesThatChangedAreDrawn) {
  write_layout("still", R"({"elements": [{
    "name": "still", "size": [1080, 1920],
    "children": [{"name": "Label", "size": [600, 100], "text": "still"},
                 {"name": "Hidden", "size": [600, 100], "scale": [0, 1, 1], "text": "x"}]
  }]})");
  sdl::GameWindow window("Zelvane", media_sources(engine()));
  engine().load_screen("still");
  FrameLoop loop(engine(), window, nullptr);
  for (int frame = 0; frame < 5; ++frame) {
    ASSERT_TRUE(loop.turn());
  }
  EXPECT_EQ(loop.drawn_frames(), 1U);

  engine().screen()->get("Hidden").set_text("y");
  ASSERT_TRUE(loop.turn());
  EXPECT_EQ(loop.drawn_frames(), 1U) << "a hidden element changed nothing on screen";

  engine().screen()->get("Label").set_text("moved on");
  ASSERT_TRUE(loop.turn());
  ASSERT_TRUE(loop.turn());
  EXPECT_EQ(loop.drawn_frames(), 2U);

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&exposed);
  ASSERT_TRUE(loop.turn());
  EXPECT_EQ(loop.drawn_frames(), 3U);
}

TEST_F(WindowTest, ANameAndPasswordTypedIntoTheLoginFormLogIn) {
  server::testing::TestServer server;
  const auto first_token = server.sign_up("walker", "secret1");
  use_game_layouts();
  m_settings.backend = BackendMode::remote;
  m_settings.cloud_backend = "http://127.0.0.1:" + std::to_string(server.server().port()) + "/";
  CurlHttpClient http(engine().main_thread());
  PictureDownloader pictures(http, m_folder / "pictures");
  engine().set_network(http, pictures);
  sdl::GameWindow window("Zelvane", media_sources(engine()));
  engine().load_screen("login");
  FrameLoop loop(engine(), window, nullptr);

  // The name field (form at 80, its box at 230 above that), then Tab to the password.
  push_click_on_canvas(0.0F, 310.0F);
  push_text("walk");
  push_text("er");
  push_key(SDLK_TAB);
  push_text("secret");
  push_text("1");
  ASSERT_TRUE(loop.turn());
  EXPECT_EQ(engine().screen()->get("userc").text(), "walker");
  EXPECT_EQ(engine().screen()->get("passc").text(), "secret1");
  push_key(SDLK_RETURN);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (engine().screen()->name() == "login" && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(loop.turn());
  }
  EXPECT_EQ(engine().screen()->name(), "welcome");
  const auto token = m_credentials.get_text(keys::k_token);
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(server.player_state(token), server.player_state(first_token));
  EXPECT_EQ(m_preferences.get_text(keys::k_reg_username), "walker");
  engine().use_offline_network();
}

} // namespace
} // namespace zelvane::testing
