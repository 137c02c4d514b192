#pragma once

#include "catalogue/card_numbers.hpp"
#include "server/art/canvas.hpp"
#include "server/art/lettering.hpp"

#include <cstdint>
#include <string_view>

namespace zelvane::art {

inline constexpr int k_card_width = 300;
inline constexpr int k_card_height = 420;
inline constexpr int k_card_jpeg_quality = 90;

// The same seed for the same picture, on every run and every machine.
std::uint64_t picture_seed(std::string_view name, int number);

// The face of card `number` of `collection_id`, whose band is `band`.
Canvas paint_card(std::string_view collection_id, catalogue::Band band, int number,
                  Lettering& lettering);

} // namespace zelvane::art
