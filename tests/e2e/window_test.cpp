// The windowed game's frame loop on SDL's dummy video driver: a real window, events and
// drawing, with nothing shown.

#include "app/all_controllers.hpp"
#include "app/asset_folders.hpp"
#include "app/frame_loop.hpp"
#include "platform/engine/screen.hpp"
#include "platform/sdl/game_window.hpp"
#include "tests/platform/engine_fixture.hpp"

#include <SDL.h>

#include <cstdlib>

namespace zelvane::testing {
namespace {

class WindowTest : public EngineTest {
public:
  WindowTest() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    register_all_controllers(m_registry);
  }
  ~WindowTest() override { ::unsetenv("SDL_VIDEODRIVER"); }
  WindowTest(const WindowTest&) = delete;
  WindowTest& operator=(const WindowTest&) = delete;
  WindowTest(WindowTest&&) = delete;
  WindowTest& operator=(WindowTest&&) = delete;

protected:
  static void push_click(int x, int y) {
    for (const auto type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
      SDL_PushEvent(&event);
    }
  }

  static void push_quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  }
};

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

} // namespace
} // namespace zelvane::testing
