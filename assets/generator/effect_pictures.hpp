#pragma once

#include "assets/generator/picture_asset.hpp"

#include <vector>

namespace zelvane::assets {

// "LightRays": white rays round a bright core on transparency, square, to be tinted and scaled
// behind a rare card. "confetti": a screen-sized sheet of confetti pieces on transparency.
std::vector<PictureAsset> effect_pictures();

} // namespace zelvane::assets
