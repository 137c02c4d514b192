#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The backend's ranking (LeaderboardResponse): rows "name[(==)})]value", each followed by
// "|", then "_" and the player's own rank ("0" outside the first thousand).
namespace zelvane::menus {

// A hundred rows of fifteen-letter names and 32-bit values take under 4 KiB.
inline constexpr std::size_t k_largest_leaderboard_answer = std::size_t{64} * 1024;
inline constexpr std::string_view k_name_value_separator = "[(==)})]";

struct LeaderboardRow {
  std::string name;
  std::string value;
};

struct Leaderboard {
  std::vector<LeaderboardRow> rows;
  // The number of "|" pieces of the list, the last (after the final "|") included; the list's
  // height is reckoned from it.
  std::size_t pieces = 1;
  // The own rank as sent; empty when the answer has no "_" part.
  std::string rank;
};

// Reads an answer; nothing when it is longer than any ranking, when a row lacks the separator
// or its value is not a whole number, when text follows the last row's "|", or when the rank
// is not a whole number. The rank is what follows the last "_", so that a name holding "_"
// cannot shift it. An empty answer (a failed request) is an empty ranking without a rank.
std::optional<Leaderboard> read_leaderboard(std::string_view body);

// "rank: +1k" for "0", else "rank: " and the rank.
std::string rank_text(std::string_view rank);

// The unit shown before a value: "$" for "money", "LVL" for "level", else nothing.
std::string_view unit_of_mode(std::string_view mode);

} // namespace zelvane::menus
