#pragma once

#include <SDL.h>

#include <cstdint>

namespace zelvane::sdl {

// Starts the SDL subsystems a part of the platform uses, and the font and picture libraries,
// for as long as it lives. SDL counts the starts of each, so that several may live at once.
// Throws std::runtime_error with SDL's reason when a subsystem cannot start.
class SdlLibraries {
public:
  // `subsystems` as SDL_InitSubSystem takes them; 0 for drawing offscreen only.
  explicit SdlLibraries(std::uint32_t subsystems);
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
  SdlLibraries(SdlLibraries&&) = delete;
  SdlLibraries& operator=(SdlLibraries&&) = delete;
  ~SdlLibraries();

private:
  std::uint32_t m_subsystems;
};

} // namespace zelvane::sdl
