#pragma once

#include "server/art/canvas.hpp"
#include "server/art/lettering.hpp"

#include <optional>
#include <string_view>

namespace zelvane::art {

inline constexpr int k_pack_width = 360;
inline constexpr int k_pack_height = 600;

// The booster screen shows a pack as two pictures of the whole pack's size laid over each
// other: the strip that is torn off and the body that stays.
enum class PackPart { whole, torn_strip, body };

// The pack `pack_id` ("001" to "007", "901" to "905", "999"), or nothing for another id.
std::optional<Canvas> paint_pack(std::string_view pack_id, PackPart part, Lettering& lettering);

// The back of a card of `collection_id`, card-sized.
Canvas paint_card_back(std::string_view collection_id, Lettering& lettering);

} // namespace zelvane::art
