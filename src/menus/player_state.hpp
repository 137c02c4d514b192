#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelvane {
class PreferenceStore;
}

// The player's state as the backend's getdata answer gives it: money|level|experience|name|
// upgrades|daily packs left|special packs opened ("a/b/c/d/e").
namespace zelvane::menus {

inline constexpr int k_special_pack_kinds = 5;

struct PlayerState {
  int money = 0;
  int level = 0;
  int experience = 0;
  std::string username;
  std::string upgrades;
  std::string remains;
  std::string opened;
};

// The five entries of `G:OPENED`, or nothing when it is not five whole numbers.
std::optional<std::array<int, k_special_pack_kinds>> parse_opened(std::string_view opened);

// The state in `body`, or nothing when the body is not exactly seven fields with whole numbers
// where numbers belong, daily packs from 0 to 3 and five special counts. The answer is checked
// whole before anything is stored, so that a broken one leaves every stored copy as it was.
std::optional<PlayerState> parse_player_state(std::string_view body);

// Stores the copies the other screens read: MONEY (as a float), G:LEVEL, G:XP, G:USERNAME,
// G:UPGRADES, G:remains and G:OPENED.
void store_player_state(PreferenceStore& preferences, const PlayerState& state);

} // namespace zelvane::menus
