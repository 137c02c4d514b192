/*
 * Cuts the text of a cards answer into entries and checks each one before its parts are handed on.
 * The "number+multiplier" form is read by `read_entries` for whole answers, single pages and the
 * ultra view alike, so these agree on what is readable. The web form, which has no multipliers,
 * has a reader of its own. Nothing is kept between calls.
 */
#include "menus/cards_answer.hpp"

#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_list.hpp"

#include <algorithm>

namespace zelvane::menus {

namespace {

constexpr char k_entry_separator = '|';
constexpr char k_multiplier_mark = '+';
constexpr int k_highest_ultra = 9999;

struct Entry {
  std::string number;
  std::string multiplier;
};

// Cuts at the first "+": "12+3" gives "12" and "3", while "12" alone or "12+" gives nothing. Both
// halves stay text, since that is how the pages use them.
std::optional<Entry> split_entry(std::string_view entry) {
  const auto mark = entry.find(k_multiplier_mark);
  if (mark == std::string_view::npos) {
    return std::nullopt;
  }
  const auto number = entry.substr(0, mark);
  const auto multiplier = entry.substr(mark + 1);
  if (!catalogue::parse_positive(number) || !catalogue::parse_positive(multiplier)) {
    return std::nullopt;
  }
  return Entry{std::string(number), std::string(multiplier)};
}

// One entry that does not read refuses the whole list, also with `ultras_only`, because an entry
// is checked before the range test can skip it. Numbers and multipliers are pushed together, so
// equal indexes belong to the same card.
std::optional<CardPage> read_entries(const std::vector<std::string>& entries, bool ultras_only) {
  CardPage page;
  for (const auto& text : entries) {
    const auto entry = split_entry(text);
    if (!entry) {
      return std::nullopt;
    }
    const auto number = catalogue::parse_positive(entry->number).value_or(0);
    if (ultras_only && (number < catalogue::k_first_ultra || number > k_highest_ultra)) {
      continue;
    }
    page.numbers.push_back(entry->number);
    page.multipliers.push_back(entry->multiplier);
  }
  return page;
}

} // namespace

std::vector<std::string> GetCards(std::string_view collection, int index) {
  auto entries = catalogue::split_at(collection, k_entry_separator);
  // The sign is tested first, since a negative index cast to an unsigned size would become a huge
  // one.
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
    return {};
  }
  const auto first = entries.begin() + index;
  // The last page may be short: with 23 entries, index 20 gives three.
  const auto last = first + std::min<std::ptrdiff_t>(k_cards_per_page, entries.end() - first);
  return {std::make_move_iterator(first), std::make_move_iterator(last)};
}

std::optional<CardPage> split_entries(const std::vector<std::string>& entries) {
  return read_entries(entries, false);
}

bool is_cards_answer(std::string_view body) {
  return !body.empty() && body.size() <= k_largest_cards_answer &&
         read_entries(catalogue::split_at(body, k_entry_separator), false).has_value();
}

std::optional<CardPage> ultra_cards(std::string_view collection) {
  if (!is_cards_answer(collection)) {
    return std::nullopt;
  }
  return read_entries(catalogue::split_at(collection, k_entry_separator), true);
}

std::optional<std::vector<int>> answer_numbers(std::string_view body) {
  if (body.empty()) {
    return std::vector<int>{};
  }
  if (!is_cards_answer(body)) {
    return std::nullopt;
  }
  // `is_cards_answer` has just made this same read with success, so the page holds a value.
  const auto page = read_entries(catalogue::split_at(body, k_entry_separator), false);
  std::vector<int> numbers;
  for (const auto& number : page->numbers) {
    numbers.push_back(catalogue::parse_positive(number).value_or(0));
  }
  return numbers;
}

std::optional<std::vector<std::string>> web_card_numbers(std::string_view body) {
  if (body.size() > k_largest_cards_answer) {
    return std::nullopt;
  }
  std::vector<std::string> numbers;
  // "12|15|" leaves an empty piece after its last bar; empty pieces are skipped, while any other
  // piece that is no positive number refuses the answer.
  for (auto& piece : catalogue::split_at(body, k_entry_separator)) {
    if (piece.empty()) {
      continue;
    }
    if (!catalogue::parse_positive(piece)) {
      return std::nullopt;
    }
    numbers.push_back(std::move(piece));
  }
  return numbers;
}

} // namespace zelvane::menus
