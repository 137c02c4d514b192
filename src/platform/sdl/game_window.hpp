#pragma once

#include "platform/sdl/asset_files.hpp"
#include "platform/sdl/font_cache.hpp"
#include "platform/sdl/screen_painter.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sdl_libraries.hpp"
#include "platform/sdl/touch_router.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace zelvane {
class Engine;
}

namespace zelvane::sdl {

// The game's resizable portrait window, the canvas scaled to fit it with bars where its shape
// differs. Throws std::runtime_error with SDL's reason when no window can be opened.
class GameWindow {
public:
  static constexpr int k_default_width = 540;
  static constexpr int k_default_height = 960;

  explicit GameWindow(const std::string& title, AssetSources sources, int width = k_default_width,
                      int height = k_default_height,
                      std::filesystem::path font_file = k_text_font_file);
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  GameWindow(GameWindow&&) = delete;
  GameWindow& operator=(GameWindow&&) = delete;
  ~GameWindow() = default;

  // Handles the events that arrived: the mouse and fingers go to `touches` in canvas units,
  // the keyboard's text, composition, backspace, Tab and Ctrl+V to the engine's text entry,
  // Enter, Space, Escape and the arrows to the engine as game keys. False once
  // the player closes the window.
  bool handle_events(TouchRouter& touches, Engine& engine);
  // Draws the screen (none: black) and shows it, waiting for the display when it can; a frame
  // that looks as the one shown last, in a window that needs no redrawing, is not drawn.
  // Whether it drew.
  bool present(const Screen* screen);
  // Seconds between two refreshes of the display the window is on.
  double refresh_interval() const;
  // Opens an address in the system's browser; false when the system could not.
  static bool open_url(const std::string& address);

private:
  Letterbox input_letterbox() const;

  // Declared in the order they are made; the painter's textures go before their renderer.
  SdlLibraries m_libraries{SDL_INIT_VIDEO | SDL_INIT_EVENTS};
  WindowHandle m_window;
  RendererHandle m_renderer;
  std::unique_ptr<ScreenPainter> m_painter;
  std::optional<std::uint64_t> m_shown_look;
};

} // namespace zelvane::sdl
