#pragma once

#include "platform/sdl/asset_files.hpp"

#include <filesystem>

namespace zelvane {

class Engine;

// The game's assets folder: $ZELVANE_ASSETS_DIR for an installed or moved game, else the
// source tree's assets/ folder.
std::filesystem::path assets_folder();
// The layouts, one file per screen.
std::filesystem::path layouts_folder();
// The pictures (NAME.png) and sounds (NAME.wav): the generated assets of the build, unless
// $ZELVANE_ASSETS_DIR names a folder that holds everything; the assets folder without them.
std::filesystem::path media_folder();

// What the renderer and the sounds draw on: the media folder, and the engine's picture
// downloader's cache for downloaded pictures. The engine outlives their use.
sdl::AssetSources media_sources(Engine& engine);

} // namespace zelvane
