#pragma once

#include "assets/generator/picture_asset.hpp"

#include <vector>

namespace zelvane::assets {

// The booster screen's two pack halves, "boosters/" + opening id + "-0" (the strip torn off)
// and "-1" (the body), for every pack the local game opens, and the card back "007dos". They
// are the server's own pack pictures, so that both modes show the same packs.
std::vector<PictureAsset> pack_pictures();

} // namespace zelvane::assets
