#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace zelvane::sdl {

// Owning handles of SDL objects, each freed by its own SDL function.
template <auto free_function> struct Freer {
  template <class T> void operator()(T* object) const { free_function(object); }
};

using WindowHandle = std::unique_ptr<SDL_Window, Freer<SDL_DestroyWindow>>;
using RendererHandle = std::unique_ptr<SDL_Renderer, Freer<SDL_DestroyRenderer>>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, Freer<SDL_FreeSurface>>;
using TextureHandle = std::unique_ptr<SDL_Texture, Freer<SDL_DestroyTexture>>;
// Closing a font takes the process-wide font engine lock.
struct FontCloser {
  void operator()(TTF_Font* font) const;
};
using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;
using ChunkHandle = std::unique_ptr<Mix_Chunk, Freer<Mix_FreeChunk>>;
using MusicHandle = std::unique_ptr<Mix_Music, Freer<Mix_FreeMusic>>;

} // namespace zelvane::sdl
