#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zelvane {
class Screen;
}

namespace zelvane::online {

inline constexpr std::size_t k_collections = 7;

// The stars and next-star prices of the seven collections, as `G:UPGRADES` keeps them: the
// player state's form (stars "_" prices) or an upgrade's answer (stars "|" money "|" prices),
// each list seven numbers joined by "/".
struct UpgradeLists {
  std::array<int, k_collections> stars{};
  std::array<int, k_collections> prices{};
  // Only in an upgrade's answer: the money after the star was paid.
  std::optional<int> money;

  // `UpgradeState`: stars "_" prices.
  static std::optional<UpgradeLists> parse_state(std::string_view text);
  // `UpgradeResponse`: stars "|" money "|" prices.
  static std::optional<UpgradeLists> parse_response(std::string_view text);
  // Whichever of the two forms `text` is in: after an upgrade the key holds the answer's form
  // until the player state is read again, and the page must show it all the same.
  static std::optional<UpgradeLists> parse_either(std::string_view text);
};

// The star display of collection `number` (0 to 6): the bought stars `star1`.. of
// `starscount` + (number + 1) tinted, and `prize-text` + number showing "$ " + the price. A
// star is never un-tinted. False when an element is missing.
bool show_stars(Screen& screen, const UpgradeLists& lists, std::size_t number);

} // namespace zelvane::online
