/*
 * Turns request text into typed values by exact, case-sensitive matching, with nullopt for
 * whatever fits no accepted form. The flame has to be read first, by flame_flag or flame_word,
 * because pack_choice takes it as an input. The parts from split are views into the caller's text
 * and must not outlive it, while a PackChoice holds its own copy of the id.
 */
#include "server/routes/params.hpp"

#include "catalogue/card_numbers.hpp"
#include "platform/core/number_text.hpp"

#include <algorithm>
#include <charconv>

namespace zelvane::server {

namespace {

constexpr std::size_t k_longest_sum = 10;
constexpr std::string_view k_daily_call_id = "daily";

bool digits_only(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find(separator, start);
    // At the last part end is npos, and substr cuts the oversized length to what is left. So "a||"
    // split at "||" gives "a" and an empty part.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) {
      return parts;
    }
    // The separator must not be empty, or start would never move on.
    start = end + separator.size();
  }
}

std::optional<PackChoice> pack_choice(std::string_view id, Flame flame) {
  if (catalogue::is_regular_pack(id)) {
    return PackChoice{catalogue::PackKind::regular, std::string(id), flame};
  }
  if (flame == Flame::on) {
    return std::nullopt;
  }
  if (catalogue::is_special_pack(id)) {
    return PackChoice{catalogue::PackKind::special, std::string(id), flame};
  }
  if (id == k_daily_call_id) {
    return PackChoice{catalogue::PackKind::daily, std::string(id), flame};
  }
  return std::nullopt;
}

std::optional<Flame> flame_flag(std::string_view text) {
  if (text == "0") {
    return Flame::off;
  }
  return text == "1" ? std::optional(Flame::on) : std::nullopt;
}

std::optional<Flame> flame_word(std::string_view text) {
  const auto truth = truth_word(text);
  return truth ? std::optional(*truth ? Flame::on : Flame::off) : std::nullopt;
}

std::optional<bool> truth_word(std::string_view text) {
  if (text == "true") {
    return true;
  }
  return text == "false" ? std::optional(false) : std::nullopt;
}

std::optional<std::int64_t> money_sum(std::string_view text) {
  if (!digits_only(text) || text.size() > k_longest_sum) {
    return std::nullopt;
  }
  std::int64_t sum = 0;
  // Ten digits reach at most 9999999999, which fits 64 bits, and digits_only has ruled out signs
  // and empty text, so the conversion cannot fail and its result is not looked at.
  std::from_chars(text.data(), text.data() + text.size(), sum);
  return sum;
}

std::optional<int> collection_index(std::string_view booster) {
  if (!catalogue::is_regular_pack(booster)) {
    return std::nullopt;
  }
  // The last digit carries the index: "003" gives '3' - '1' = 2.
  return booster.back() - '1';
}

bool card_collection(std::string_view collection_id) {
  return catalogue::find_collection_ranges(collection_id) != nullptr;
}

std::optional<LeaderboardMode> leaderboard_mode(std::string_view text) {
  if (text == "money") {
    return LeaderboardMode::money;
  }
  return text == "level" ? std::optional(LeaderboardMode::level) : std::nullopt;
}

} // namespace zelvane::server
