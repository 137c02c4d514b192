/*
 * Ties an SDL window to the engine: events go in as canvas points, text edits and game keys, and
 * frames come out through a ScreenPainter. The constructor makes window, renderer and painter in
 * that order, as each needs the one before. The fingerprint of the shown frame links the two
 * halves: present stores it and skips a frame that matches, while a window event in handle_events
 * clears it so that the next present draws again.
 */
#include "platform/sdl/game_window.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/key.hpp"
#include "platform/engine/text_entry.hpp"
#include "platform/sdl/frame_look.hpp"

#include <optional>
#include <stdexcept>
#include <string>

namespace zelvane::sdl {

namespace {

constexpr double k_usual_refresh_rate = 60.0;

RendererHandle open_renderer(SDL_Window& window) {
  // The display's pace when the driver offers it; a software renderer where there is no GPU.
  RendererHandle renderer(SDL_CreateRenderer(&window, -1, SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) {
    log().warning(std::string("no accelerated renderer (") + SDL_GetError() +
                  "): drawing in software");
    // If this fails as well, SDL's reason for it ends up in the constructor's exception; the first
    // attempt's reason is only in the log.
    renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
  }
  return renderer;
}

void paste_into(TextEntry& entry) {
  // SDL hands over a copy that the caller must release with SDL_free, so it is freed only after
  // the entry has taken the text.
  char* clipboard = SDL_GetClipboardText();
  if (clipboard != nullptr) {
    entry.insert(clipboard);
    SDL_free(clipboard);
  }
}

// The keys the game answers outside text fields.
std::optional<Key> game_key(SDL_Keycode code) {
  switch (code) {
  case SDLK_RETURN:
  case SDLK_KP_ENTER:
    return Key::enter;
  case SDLK_SPACE:
    return Key::space;
  case SDLK_ESCAPE:
    return Key::escape;
  case SDLK_LEFT:
    return Key::left;
  case SDLK_RIGHT:
    return Key::right;
  case SDLK_UP:
    return Key::up;
  case SDLK_DOWN:
    return Key::down;
  default:
    return std::nullopt;
  }
}

// Editing keys return early and never reach the game. They also act on repeats, so holding
// Backspace keeps erasing, while game keys count only the first press.
void press_key(const SDL_KeyboardEvent& key, Engine& engine) {
  auto& entry = engine.text_entry();
  switch (key.keysym.sym) {
  case SDLK_BACKSPACE:
    entry.erase_last();
    return;
  case SDLK_TAB:
    entry.focus_next();
    return;
  case SDLK_v:
    if ((key.keysym.mod & KMOD_CTRL) != 0) {
      paste_into(entry);
    }
    // A plain v stops here too: its letter arrives separately as SDL_TEXTINPUT.
    return;
  default:
    break;
  }
  // A held key repeats; one press is one step of the game.
  if (const auto game = game_key(key.keysym.sym); game && key.repeat == 0) {
    engine.press_key(*game);
  }
}

// The system's text input (and its input method's window) is on only while a field is focused,
// so that keys elsewhere type nothing.
void follow_focus(const TextEntry& entry) {
  const bool wanted = entry.focused() != nullptr;
  // Compares with SDL's own state, so input is started or stopped only when the focus has really
  // changed it.
  if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
    wanted ? SDL_StartTextInput() : SDL_StopTextInput();
  }
}

} // namespace

GameWindow::GameWindow(const std::string& title, AssetSources sources, int width, int height,
                       std::filesystem::path font_file) {
  // Without a display SDL falls back to drivers that draw nowhere; a player would see nothing.
  // One asked for by name (SDL_VIDEODRIVER, as tests and benchmarks do) is meant.
  const std::string driver =
      SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool shows_nothing = driver == "offscreen" || driver == "dummy";
  // With the driver "dummy", an unset SDL_VIDEODRIVER throws, while SDL_VIDEODRIVER=dummy passes.
  // An empty name means that SDL has no video driver running at all.
  if (driver.empty() || (shows_nothing && (asked == nullptr || driver != asked))) {
    throw std::runtime_error("no display can be reached (SDL found only its \"" + driver +
                             "\" video driver, which shows nothing)");
  }
  // Touches arrive as finger events only, not a second time as a synthetic mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  m_window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!m_window) {
    throw std::runtime_error(std::string("no window can be opened: ") + SDL_GetError());
  }
  m_renderer = open_renderer(*m_window);
  if (!m_renderer) {
    throw std::runtime_error(std::string("the window cannot be drawn in: ") + SDL_GetError());
  }
  m_painter =
      std::make_unique<ScreenPainter>(*m_renderer, std::move(sources), std::move(font_file));
}

// Uses the window's size rather than the renderer's output size, because mouse events come in
// window units, which can differ from pixels on a high-DPI display.
Letterbox GameWindow::input_letterbox() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(m_window.get(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

// Drains the whole queue in one call. The window's size is read once beforehand, so all points in
// this batch are converted with the same letterbox.
bool GameWindow::handle_events(TouchRouter& touches, Engine& engine) {
  auto& entry = engine.text_entry();
  const auto box = input_letterbox();
  int window_width = 0;
  int window_height = 0;
  SDL_GetWindowSize(m_window.get(), &window_width, &window_height);
  // SDL gives finger positions as fractions of the window. In a 540 by 960 window, (0.5, 0.25) is
  // the window point (270, 240), which at scale 0.5 becomes the canvas point (540, 1440).
  const auto finger_point = [&](const SDL_TouchFingerEvent& finger) {
    return box.to_canvas({finger.x * static_cast<float>(window_width),
                          finger.y * static_cast<float>(window_height)});
  };
  const auto mouse_point = [&](int x, int y) {
    return box.to_canvas({static_cast<float>(x), static_cast<float>(y)});
  };
  // The first field keeps the mouse apart from a finger whose id is also 0.
  const Pointer mouse{true, 0};
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
    case SDL_QUIT:
      // Leaves at once: later events stay in the queue and the text input state is not updated.
      return false;
    case SDL_WINDOWEVENT:
      // Shown again, uncovered or resized: what the window holds is no longer the last frame.
      m_shown_look.reset();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        touches.down(mouse, mouse_point(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        touches.move(mouse, mouse_point(event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        touches.up(mouse, mouse_point(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) {
        const auto notches = static_cast<float>(event.wheel.y);
        // A flipped wheel reports the opposite sign, so negating it gives both kinds of device the
        // same direction.
        touches.wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      }
      break;
    case SDL_FINGERDOWN:
      touches.down({false, event.tfinger.fingerId}, finger_point(event.tfinger));
      break;
    case SDL_FINGERMOTION:
      touches.move({false, event.tfinger.fingerId}, finger_point(event.tfinger));
      break;
    case SDL_FINGERUP:
      touches.up({false, event.tfinger.fingerId}, finger_point(event.tfinger));
      break;
    case SDL_TEXTINPUT:
      entry.insert(static_cast<const char*>(event.text.text));
      break;
    case SDL_TEXTEDITING:
      entry.compose(static_cast<const char*>(event.edit.text));
      break;
    case SDL_KEYDOWN:
      press_key(event.key, engine);
      break;
    default:
      break;
    }
  }
  // Runs after the loop, so several focus changes in one batch lead to at most one switch of the
  // text input.
  follow_focus(entry);
  return true;
}

bool GameWindow::present(const Screen* screen) {
  const auto look = frame_look(screen);
  // An empty m_shown_look equals no fingerprint, so the first frame and the one after a window
  // event are drawn even if nothing changed.
  if (m_shown_look == look) {
    // A skipped frame does not wait for the display either, so a caller cannot rely on this call
    // for its pace.
    return false;
  }
  m_painter->draw(screen);
  SDL_RenderPresent(m_renderer.get());
  m_shown_look = look;
  return true;
}

double GameWindow::refresh_interval() const {
  SDL_DisplayMode mode{};
  const auto display = SDL_GetWindowDisplayIndex(m_window.get());
  // SDL reports a rate of 0 when it does not know it; that case and failed queries fall back to
  // 1/60 second, which also avoids dividing by zero.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
    return 1.0 / k_usual_refresh_rate;
  }
  return 1.0 / mode.refresh_rate;
}

bool GameWindow::open_url(const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }

} // namespace zelvane::sdl
