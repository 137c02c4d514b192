#pragma once

#include "catalogue/odds.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The odds as the backend publishes them and the game reads them: one codec on both sides, so
// that the game shows every figure exactly as the backend computed it.
namespace zelvane::catalogue {

// How the pack is opened: a regular pack at the player's stars, the same in flame, or a
// special pack.
enum class OddsMode { normal, flame, special };

struct PublishedOdds {
  OddsMode mode = OddsMode::normal;
  int stars = 0;
  PackOdds odds;
};

// A JSON object {"packs": [...]}, one entry per pack and mode, with every field of PackOdds.
std::string published_odds_text(std::span<const PublishedOdds> packs);

// Nothing when the text is not such an object or an entry lacks a field.
std::optional<std::vector<PublishedOdds>> parse_published_odds(std::string_view text);

// The entry of `pack_id` in `mode`, or null.
const PublishedOdds* find_published_odds(std::span<const PublishedOdds> packs,
                                         std::string_view pack_id, OddsMode mode);

} // namespace zelvane::catalogue
