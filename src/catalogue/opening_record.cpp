/*
 * Writes openings as lines of text and reads them back. history_text joins the lines that
 * history_line builds; read_history_text cuts a text at its line breaks, hands each non-empty line
 * to read_history_line and counts the refused ones. Records read this way enter through
 * add_to_history, the one place that enforces the length limit. luck_percent stands apart and
 * rates a record against the distribution for its own pack, stars and flame.
 */
#include "catalogue/opening_record.hpp"

#include "catalogue/pack_ids.hpp"
#include "platform/core/number_text.hpp"

#include <sstream>

namespace zelvane::catalogue {

namespace {

// Keeps the fifth word present: the reader needs exactly five words, so a line with nothing in
// this place would be refused.
constexpr std::string_view k_no_cards = "-";
constexpr double k_percent = 100.0;

std::string card_text(const CardEntry& card) {
  const auto collection = parse_positive(card.collection_id);
  return std::to_string(collection.value_or(0)) + "*" + std::to_string(card.number);
}

std::optional<std::vector<CardEntry>> read_cards(std::string_view text) {
  std::vector<CardEntry> cards;
  if (text == k_no_cards) {
    return cards;
  }
  for (const auto entry : packet_entries(text)) {
    auto card = parse_card_entry(entry, "");
    if (!card) {
      // One unreadable card refuses the whole list, and with it the line, rather than giving a
      // record with cards missing.
      return std::nullopt;
    }
    cards.push_back(std::move(*card));
  }
  return cards;
}

} // namespace

std::string history_line(const OpeningRecord& record) {
  std::string cards;
  for (const auto& card : record.rare_cards) {
    cards += card_text(card) + "|";
  }
  return record.pack_id + " " + std::to_string(record.stars) + " " +
         (record.flame == FlameDraw::on ? "1" : "0") + " " + std::to_string(record.earnings) + " " +
         (cards.empty() ? std::string(k_no_cards) : cards);
}

std::optional<OpeningRecord> read_history_line(std::string_view line) {
  std::istringstream words{std::string(line)};
  std::string pack;
  std::string stars;
  std::string flame;
  std::string earnings;
  std::string cards;
  std::string more;
  // The attempt at a sixth word has to fail: a line with too many words is refused just like one
  // with too few.
  if (!(words >> pack >> stars >> flame >> earnings >> cards) || (words >> more)) {
    return std::nullopt;
  }
  const auto star_count = whole_number<int>(stars);
  const auto earned = whole_number<int>(earnings);
  auto kept = read_cards(cards);
  if (find_pack(pack) == nullptr || !star_count || *star_count < 0 || !earned || *earned < 0 ||
      (flame != "0" && flame != "1") || !kept) {
    return std::nullopt;
  }
  return OpeningRecord{pack, *star_count, flame == "1" ? FlameDraw::on : FlameDraw::off, *earned,
                       std::move(*kept)};
}

std::string history_text(const std::vector<OpeningRecord>& records) {
  std::string text;
  for (const auto& record : records) {
    text += history_line(record) + "\n";
  }
  return text;
}

HistoryText read_history_text(std::string_view text) {
  HistoryText history;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) {
      // A last line without a line break runs to the end of the text; start then lies past the
      // size and ends the loop.
      end = text.size();
    }
    const auto line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) {
      continue;
    }
    if (auto record = read_history_line(line)) {
      add_to_history(history.records, std::move(*record));
    } else {
      // Counts unreadable lines only; readable ones pushed out by the length limit are not
      // included.
      ++history.dropped;
    }
  }
  return history;
}

void add_to_history(std::vector<OpeningRecord>& records, OpeningRecord record) {
  records.push_back(std::move(record));
  // Erases the whole excess at the front in one go, so a vector that was already too long is cut
  // to size as well: 103 records lose their first 3.
  if (records.size() > k_history_length) {
    records.erase(records.begin(),
                  records.begin() + static_cast<std::ptrdiff_t>(records.size() - k_history_length));
  }
}

std::optional<double> luck_percent(const OpeningRecord& record) {
  const auto distribution = opening_distribution(record.pack_id, record.stars, record.flame);
  if (!distribution) {
    return std::nullopt;
  }
  return k_percent * distribution->share_below(record.earnings);
}

} // namespace zelvane::catalogue
