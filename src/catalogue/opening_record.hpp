#pragma once

#include "catalogue/card_numbers.hpp"
#include "catalogue/earnings_luck.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One opening as the history keeps it, locally in the data folder and at the backend, in one
// line of text: "PACK STARS FLAME EARNINGS CARDS", e.g. "003 2 0 120 3*9995|3*10002|" (the
// cards are the rare ones that were kept, "-" when there were none). A line per opening, so
// that a damaged line costs that opening alone.
namespace zelvane::catalogue {

// The openings a history keeps; the oldest goes when one more comes.
inline constexpr std::size_t k_history_length = 100;

struct OpeningRecord {
  std::string pack_id; // the opening id: "001" to "007", "901" to "905" or "999"
  int stars = 0;
  FlameDraw flame = FlameDraw::off;
  int earnings = 0;
  std::vector<CardEntry> rare_cards;

  bool operator==(const OpeningRecord&) const = default;
};

std::string history_line(const OpeningRecord& record);
// Nothing for a line that is not one opening of a known pack.
std::optional<OpeningRecord> read_history_line(std::string_view line);

struct HistoryText {
  std::vector<OpeningRecord> records; // oldest first, at most k_history_length
  std::size_t dropped = 0;            // lines that could not be read
};

// Lines oldest first, each ended by a line break.
std::string history_text(const std::vector<OpeningRecord>& records);
HistoryText read_history_text(std::string_view text);

// Adds `record` as the newest, dropping the oldest beyond k_history_length.
void add_to_history(std::vector<OpeningRecord>& records, OpeningRecord record);

// The share of packs of its kind that earn less than the opening did, in percent; nothing for
// an opening without a known distribution.
std::optional<double> luck_percent(const OpeningRecord& record);

} // namespace zelvane::catalogue
