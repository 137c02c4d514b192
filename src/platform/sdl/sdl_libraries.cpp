#include "platform/sdl/sdl_libraries.hpp"

#include "platform/sdl/base/font_engine_lock.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace zelvane::sdl {

SdlLibraries::SdlLibraries(std::uint32_t subsystems) : m_subsystems(subsystems) {
  if (SDL_InitSubSystem(subsystems) != 0) {
    throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
  }
  std::unique_lock fonts(font_engine_mutex());
  if (TTF_Init() != 0) {
    SDL_QuitSubSystem(subsystems);
    throw std::runtime_error(std::string("the font library could not start: ") + TTF_GetError());
  }
  fonts.unlock();
  // Pictures load from PNG assets and downloaded JPEG cards. The decoders stay loaded for the
  // life of the process (SDL_image does not count starts), which costs nothing once loaded.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // Pictures are stretched over rectangles of any size; smooth scaling keeps them clean.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

SdlLibraries::~SdlLibraries() {
  {
    const std::lock_guard fonts(font_engine_mutex());
    TTF_Quit();
  }
  SDL_QuitSubSystem(m_subsystems);
}

} // namespace zelvane::sdl
