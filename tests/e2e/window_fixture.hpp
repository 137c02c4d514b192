#pragma once

// The windowed game on SDL's dummy video driver: a real window, events and drawing, with
// nothing shown; and the events a player's mouse and keyboard send it.

#include "app/all_controllers.hpp"
#include "app/asset_folders.hpp"
#include "platform/sdl/game_window.hpp"
#include "tests/support/engine_fixture.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

namespace zelvane::testing {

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
  // The game's own screens instead of the test's.
  void use_game_layouts() const {
    for (const auto& layout : std::filesystem::directory_iterator(layouts_folder())) {
      std::filesystem::copy(layout.path(), m_folder / "layouts" / layout.path().filename(),
                            std::filesystem::copy_options::recursive);
    }
  }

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

  // A canvas point (units from the centre, y up) in the window's pixels, at its first size.
  static SDL_Point canvas_pixel(float x, float y) {
    const auto width = static_cast<float>(sdl::GameWindow::k_default_width);
    const auto height = static_cast<float>(sdl::GameWindow::k_default_height);
    const auto scale = width / 1080.0F;
    return {static_cast<int>(width / 2.0F + x * scale),
            static_cast<int>(height / 2.0F - y * scale)};
  }

  static void push_click_on_canvas(float x, float y) {
    const auto pixel = canvas_pixel(x, y);
    push_click(pixel.x, pixel.y);
  }

  // The left button going down or up at a canvas point.
  static void push_button(Uint32 type, float x, float y) {
    const auto pixel = canvas_pixel(x, y);
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = pixel.x;
    event.button.y = pixel.y;
    SDL_PushEvent(&event);
  }

  static void push_motion(float x, float y) {
    const auto pixel = canvas_pixel(x, y);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = pixel.x;
    event.motion.y = pixel.y;
    SDL_PushEvent(&event);
  }

  // Notches of the wheel, positive away from the player.
  static void push_wheel(int notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
  }

  static void push_text(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::copy_n(text.begin(), std::min(text.size(), sizeof(event.text.text) - 1),
                std::begin(event.text.text));
    SDL_PushEvent(&event);
  }

  static void push_key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
  }

  static void push_quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  }
};

} // namespace zelvane::testing
