#pragma once

#include "assets/generator/picture_asset.hpp"

#include <vector>

namespace zelvane::assets {

inline constexpr int k_screen_width = 1080;
inline constexpr int k_screen_height = 1920;

// The full-screen backgrounds of the local screens, opaque and portrait:
// "backgrounds/menu", "backgrounds/booster", "backgrounds/profile", "backgrounds/inventory".
std::vector<PictureAsset> background_pictures();

} // namespace zelvane::assets
