/*
 * Turns the backend's ranking text into rows and a rank, and supplies the small texts shown beside
 * them. read_leaderboard cuts the rank off at the end, splits the remainder into rows and hands
 * each to read_row. One bad row or rank rejects the whole answer, so a caller never gets a partial
 * ranking.
 */
#include "menus/leaderboard_answer.hpp"

#include "catalogue/pack_list.hpp"
#include "platform/core/number_text.hpp"

#include <cstdint>

namespace zelvane::menus {

namespace {

constexpr char k_rank_separator = '_';
constexpr char k_row_separator = '|';

bool is_whole_number(std::string_view text) {
  const auto value = whole_number<std::int64_t>(text);
  return value && *value >= 0;
}

std::optional<LeaderboardRow> read_row(std::string_view row) {
  const auto separator = row.find(k_name_value_separator);
  if (separator == std::string_view::npos) {
    return std::nullopt;
  }
  // A second separator in the row would land in the value and fail the number check.
  auto value = row.substr(separator + k_name_value_separator.size());
  if (!is_whole_number(value)) {
    return std::nullopt;
  }
  return LeaderboardRow{std::string(row.substr(0, separator)), std::string(value)};
}

} // namespace

std::optional<Leaderboard> read_leaderboard(std::string_view body) {
  if (body.size() > k_largest_leaderboard_answer) {
    return std::nullopt;
  }
  Leaderboard board;
  auto list = body;
  // For "Ann[(==)})]50|Bo[(==)})]7|_12" the list ends at the last "|" and the rank is "12";
  // splitting gives three pieces, the last one empty, and so two rows.
  if (const auto last = body.rfind(k_rank_separator); last != std::string_view::npos) {
    list = body.substr(0, last);
    board.rank = std::string(body.substr(last + 1));
    if (!is_whole_number(board.rank)) {
      return std::nullopt;
    }
  }
  const auto pieces = catalogue::split_at(list, k_row_separator);
  // Relies on split_at giving at least one piece, even for an empty list.
  if (!pieces.back().empty()) {
    return std::nullopt;
  }
  board.pieces = pieces.size();
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    auto row = read_row(pieces[i]);
    if (!row) {
      return std::nullopt;
    }
    board.rows.push_back(std::move(*row));
  }
  return board;
}

std::string rank_text(std::string_view rank) {
  return rank == "0" ? "rank: +1k" : "rank: " + std::string(rank);
}

std::string_view unit_of_mode(std::string_view mode) {
  if (mode == "money") {
    return "$";
  }
  if (mode == "level") {
    return "LVL";
  }
  return {};
}

} // namespace zelvane::menus
