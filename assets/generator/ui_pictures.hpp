#pragma once

#include "assets/generator/picture_asset.hpp"

#include <vector>

namespace zelvane::assets {

// The controls' pictures, transparent around their shape: "ui/button" (a rounded, glossy
// button), "ui/panel" (a framed panel for menus and messages), "ui/bar_frame" (the track of a
// progress bar) and "ui/bar_fill" (its fill, the same size as the frame so that the two lie
// one over the other).
std::vector<PictureAsset> ui_pictures();

} // namespace zelvane::assets
