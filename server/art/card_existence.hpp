#pragma once

#include "catalogue/card_numbers.hpp"

#include <optional>
#include <string_view>

namespace zelvane::art {

// The band of a card that can exist, or nothing: the collection must be in the range table
// and the number inside one of its bands. A special collection has only its mythicals, 1 up
// to one below its highest number.
std::optional<catalogue::Band> existing_card_band(std::string_view collection_id, int number);

// The word printed on the card: "NORMAL", "SUP", "ULTRA", "HIGH" or "MYTHICAL".
std::string_view band_label(catalogue::Band band);

} // namespace zelvane::art
