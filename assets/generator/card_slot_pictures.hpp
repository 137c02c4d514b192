#pragma once

#include "assets/generator/picture_asset.hpp"

#include <vector>

namespace zelvane::assets {

// Card-sized pictures for a slot without its card: "Empty", a soft outline waiting for a card,
// and "error", shown for a card whose picture could not be loaded: a broken card with a
// warning sign, so that it is never mistaken for a card.
std::vector<PictureAsset> card_slot_pictures();

} // namespace zelvane::assets
