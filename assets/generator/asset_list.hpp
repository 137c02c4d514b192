#pragma once

#include "assets/generator/picture_asset.hpp"
#include "assets/generator/sound.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane::assets {

struct SoundAsset {
  std::string name;
  std::function<Sound()> synthesize;
};

// Every picture and every sound the game is shipped with.
std::vector<PictureAsset> picture_assets();
std::vector<SoundAsset> sound_assets();

// Where an asset lies in the asset folder: the name's slashes make folders, pictures end in
// ".png" and sounds in ".wav" ("boosters/003-0" is boosters/003-0.png).
std::filesystem::path picture_file(const std::filesystem::path& folder, std::string_view name);
std::filesystem::path sound_file(const std::filesystem::path& folder, std::string_view name);

// Makes every asset and writes it into `folder`, creating folders as needed. Returns the names
// of the assets that could not be made or written (each also logged); empty on success.
std::vector<std::string> write_assets(const std::filesystem::path& folder);

} // namespace zelvane::assets
