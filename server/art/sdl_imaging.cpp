#include "server/art/sdl_imaging.hpp"

#include "platform/core/log.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <mutex>
#include <string>

namespace zelvane::art {

void start_sdl_imaging() {
  static std::once_flag started;
  std::call_once(started, [] {
    // SDL shares pixel formats between surfaces and frees one with its last surface, so every
    // picture would create and free them again, under a lock that thread checkers cannot see.
    // Holding one reference to each format the pictures use keeps them for the process.
    for (const Uint32 format : std::array<Uint32, 3>{SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB24,
                                                     SDL_PIXELFORMAT_ARGB8888}) {
      if (SDL_AllocFormat(format) == nullptr) {
        log().warning(std::string("card art: no pixel format: ") + SDL_GetError());
      }
    }
    const int wanted = IMG_INIT_JPG | IMG_INIT_PNG;
    if ((IMG_Init(wanted) & wanted) != wanted) {
      log().warning(std::string("card art: the image encoders did not all start: ") +
                    IMG_GetError());
    }
  });
}

} // namespace zelvane::art
