// The windowed game's frame loop on SDL's dummy video driver: a real window, events and
// drawing, with nothing shown.

#include "window_fixture.hpp"

#include "app/asset_folders.hpp"
#include "app/frame_loop.hpp"
#include "platform/engine/screen.hpp"
#include "platform/net/curl/curl_http_client.hpp"
#include "platform/net/picture_downloader.hpp"
#include "platform/sdl/game_window.hpp"
#include "state/motion_setting.hpp"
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

  // The picture covers the whole canvas, so a click in the window's centre is sure to land on it.
  push_click(sdl::GameWindow::k_default_width / 2, sdl::GameWindow::k_default_height / 2);
  for (int frame = 0; frame < 10; ++frame) {
    ASSERT_TRUE(loop.turn()) << "frame " << frame;
  }
  EXPECT_TRUE(logged(LogLevel::error, "\"menu1.1\" cannot be loaded"));
  ASSERT_NE(engine().screen(), nullptr);
  // The failed load leaves the old screen active, so the engine still has one to run and draw.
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
  // Five turns, one drawing: the first frame is drawn and the four that look the same are skipped.
  EXPECT_EQ(loop.drawn_frames(), 1U);

  // Its x scale is 0, so the new text covers no pixels and the count must stay at 1.
  engine().screen()->get("Hidden").set_text("y");
  ASSERT_TRUE(loop.turn());
  EXPECT_EQ(loop.drawn_frames(), 1U) << "a hidden element changed nothing on screen";

  engine().screen()->get("Label").set_text("moved on");
  ASSERT_TRUE(loop.turn());
  // The second turn shows nothing new, so the change adds one drawing, from 1 to 2, and not two.
  ASSERT_TRUE(loop.turn());
  EXPECT_EQ(loop.drawn_frames(), 2U);

  // Nothing on the screen differs here; the event alone must force the third drawing.
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&exposed);
  ASSERT_TRUE(loop.turn());
  EXPECT_EQ(loop.drawn_frames(), 3U);
}

// The game's screens, with waits in game time that the window's pace takes no part in.
class WindowKeysTest : public WindowTest {
protected:
  // Steps the engine directly at 60 frames a second, so 0.5 is 30 frames however long they take in
  // real time. The window's events are not read here: a pushed key takes effect only in a later
  // `loop.turn()`.
  void run_seconds(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      engine().run_frame(1.0 / 60.0);
    }
  }
  std::string shown(const char* path) { return engine().screen()->get(path).text(); }
};

// Space and Enter reveal the next card, a held key repeats nothing, Escape goes back from the
// earnings; under reduced motion the rays stand still.
TEST_F(WindowKeysTest, KeysRevealTheCardsAndGoBack) {
  use_game_layouts();
  state::follow_motion_setting(engine());
  m_preferences.set_int(keys::k_se_reduced_motion, 1);
  engine().load_screen("Lmenu");
  m_preferences.set_text(keys::k_coll, "003");
  // Ten entries to match the ten remaining set below, stored before the booster screen loads. Each
  // reveal takes one off the count: 10 becomes 9 after Space and 8 after Enter.
  m_preferences.set_text(keys::k_cardspacket, "9994|2|3|4|5|6|7|8|9|10|");
  m_preferences.set_int(keys::k_remains, 10);
  sdl::GameWindow window("Zelvane", media_sources(engine()));
  engine().load_screen("Lbooster");
  FrameLoop loop(engine(), window, nullptr);
  run_seconds(2.1);

  push_key(SDLK_SPACE);
  ASSERT_TRUE(loop.turn());
  EXPECT_EQ(shown("DownerText"), "9");
  run_seconds(0.5);
  // Half a second of game time has passed, so rays that turned would no longer be at exactly 0.
  EXPECT_EQ(engine().screen()->get("LightRaysULTRA").rotation().z, 0.0F);
  push_key(SDLK_RETURN);
  ASSERT_TRUE(loop.turn());
  EXPECT_EQ(shown("DownerText"), "8");
  SDL_Event held{};
  held.type = SDL_KEYDOWN;
  held.key.keysym.sym = SDLK_SPACE;
  // SDL marks the key-downs of a held key with a non-zero `repeat`; such an event must leave the
  // count at 8.
  held.key.repeat = 1;
  SDL_PushEvent(&held);
  ASSERT_TRUE(loop.turn());
  EXPECT_EQ(shown("DownerText"), "8");

  engine().press(engine().screen()->get("RevealAll"));
  run_seconds(1.0);
  // Confirms that the earnings are showing before Escape is pushed, so the key is tested from
  // there.
  EXPECT_EQ(engine().screen()->get("EarnsMenu").animator()->last_played(), "showearns");
  push_key(SDLK_ESCAPE);
  ASSERT_TRUE(loop.turn());
  ASSERT_TRUE(loop.turn());
  EXPECT_EQ(engine().screen()->name(), "Lmenu");
}

// The arrows page the local inventory: twelve cards make two pages.
TEST_F(WindowKeysTest, ArrowsPageTheInventory) {
  use_game_layouts();
  engine().load_screen("Lmenu");
  m_preferences.set_text(keys::local_inventory("003"),
                         "|9991|10005|9995|10020|10001|9990|10013|10002|9999|10040|10003|9992|");
  sdl::GameWindow window("Zelvane", media_sources(engine()));
  engine().load_screen("Linv");
  FrameLoop loop(engine(), window, nullptr);
  engine().press(engine().screen()->get("coll 003"));
  run_seconds(0.5);
  // Held by reference, so each size read below is the element's current one after paging.
  const auto& content = engine().screen()->get("Content");
  // 3120 is five times the 624 of the second page, which fits ten cards in rows of two here and
  // the last two cards in a single row there.
  EXPECT_EQ(content.size().y, 3120.0F);
  push_key(SDLK_RIGHT);
  ASSERT_TRUE(loop.turn());
  run_seconds(0.5);
  EXPECT_EQ(content.size().y, 624.0F);
  // Up goes back a page, as the return to the first page's height shows.
  push_key(SDLK_UP);
  ASSERT_TRUE(loop.turn());
  run_seconds(0.5);
  EXPECT_EQ(content.size().y, 3120.0F);
  push_key(SDLK_ESCAPE);
  // Leaving may take several frames, so this allows up to 60 rounds, each a window turn plus a
  // tenth of a second of game time, and stops as soon as the screen changes.
  for (int frame = 0; frame < 60 && engine().screen()->name() == "Linv"; ++frame) {
    ASSERT_TRUE(loop.turn());
    run_seconds(0.1);
  }
  EXPECT_EQ(engine().screen()->name(), "Lmenu");
}

TEST_F(WindowTest, ANameAndPasswordTypedIntoTheLoginFormLogIn) {
  server::testing::TestServer server;
  // The account must exist before the form is used; its token is kept to compare the player's
  // state at the end.
  const auto first_token = server.sign_up("walker", "secret1");
  use_game_layouts();
  m_settings.backend = BackendMode::remote;
  m_settings.cloud_backend = "http://127.0.0.1:" + std::to_string(server.server().port()) + "/";
  CurlHttpClient http(engine().main_thread());
  PictureDownloader pictures(http, m_folder / "pictures");
  // The network is set before the login screen loads. The client and downloader are locals while
  // the engine belongs to the fixture, so the last line of the test takes the engine off them
  // before they are destroyed.
  engine().set_network(http, pictures);
  sdl::GameWindow window("Zelvane", media_sources(engine()));
  engine().load_screen("login");
  FrameLoop loop(engine(), window, nullptr);

  // The name field (form at 80, its box at 230 above that), then Tab to the password.
  push_click_on_canvas(0.0F, 310.0F);
  // The text comes in two pieces to show that a later one is appended to the field and does not
  // replace it: "walk" and "er" give "walker".
  push_text("walk");
  push_text("er");
  push_key(SDLK_TAB);
  push_text("secret");
  push_text("1");
  // One turn works through the whole queue in order: the click, the name, Tab and the password.
  ASSERT_TRUE(loop.turn());
  EXPECT_EQ(engine().screen()->get("userc").text(), "walker");
  EXPECT_EQ(engine().screen()->get("passc").text(), "secret1");
  push_key(SDLK_RETURN);
  // The answer comes from a real server, so the wait is bounded by wall-clock time and not by a
  // number of frames.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (engine().screen()->name() == "login" && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(loop.turn());
  }
  EXPECT_EQ(engine().screen()->name(), "welcome");
  const auto token = m_credentials.get_text(keys::k_token);
  ASSERT_FALSE(token.empty());
  // The tokens themselves are not compared: what counts is that the stored one opens the same
  // player's state as the one from signing up.
  EXPECT_EQ(server.player_state(token), server.player_state(first_token));
  EXPECT_EQ(m_preferences.get_text(keys::k_reg_username), "walker");
  engine().use_offline_network();
}

} // namespace
} // namespace zelvane::testing
