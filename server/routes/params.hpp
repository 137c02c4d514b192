#pragma once

#include "catalogue/pack_ids.hpp"
#include "platform/core/number_text.hpp"
#include "server/rules/openings.hpp"
#include "server/storage/account.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading the values of the game's requests; every reader says nullopt rather than guess.
namespace zelvane::server {

// The parts of a params value: "003||token||0" split at "||" gives three parts.
std::vector<std::string_view> split(std::string_view text, std::string_view separator);

// A pack to open: a regular pack with or without flame, a special pack, or the daily pack.
struct PackChoice {
  catalogue::PackKind kind = catalogue::PackKind::regular;
  std::string id;
  Flame flame = Flame::off;
};

// `id` as the cloud family names packs ("001", "903", "daily"); flame only for regular packs.
std::optional<PackChoice> pack_choice(std::string_view id, Flame flame);

// "0" or "1", as the cloud family sends the flame flag.
std::optional<Flame> flame_flag(std::string_view text);
// "false" or "true", as the web family sends it.
std::optional<Flame> flame_word(std::string_view text);
// "true" or "false".
std::optional<bool> truth_word(std::string_view text);

// A sum of money: one to ten decimal digits.
std::optional<std::int64_t> money_sum(std::string_view text);

// "001" to "007" as the collection index 0 to 6.
std::optional<int> collection_index(std::string_view booster);
// A collection that can hold stored cards: "001" to "007" and "00901" to "00905".
bool card_collection(std::string_view collection_id);

std::optional<LeaderboardMode> leaderboard_mode(std::string_view text);

} // namespace zelvane::server
