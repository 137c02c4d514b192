/*
 * Reads the inventory strings of the local player and cuts them into pages or numbers. Both
 * readers fetch the string of one collection and pass it through the same splitter, whose parts
 * are views into that fetched text. The text therefore has to stay in a local variable for as long
 * as its parts are used. Nothing is written back.
 */
#include "local/local_inventory_pages.hpp"

#include "platform/core/number_text.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

namespace zelvane::local {

namespace {

constexpr int k_highest_ultra = 9999;

bool is_ultra_entry(std::string_view entry) {
  const auto number = whole_number<int>(entry);
  return number && *number <= k_highest_ultra;
}

} // namespace

std::vector<std::string_view> split_at_bars(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto bar = text.find('|', start);
    // At the last part `bar` is npos, which as a length takes the rest of the text. Empty text
    // thus gives one empty part, never an empty list.
    parts.push_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) {
      return parts;
    }
    start = bar + 1;
  }
}

std::string GetCards(const PreferenceStore& preferences, InventoryView view,
                     std::string_view collection_id, int from) {
  const auto stored = preferences.get_text(keys::local_inventory(collection_id));
  const auto entries = split_at_bars(stored);
  std::string page;
  if (view == InventoryView::all_cards) {
    // A `from` below 1 is raised to 1, which skips the part before the first bar. With "|7|3|" and
    // `from` 1 the range is 1 to 3 of four parts, and the page is "|7|3|". A start past the end
    // leaves the loop without a turn.
    const auto first = static_cast<std::size_t>(std::max(from, 1));
    const auto last = std::min(entries.size(), first + k_cards_per_page);
    for (auto index = first; index < last; ++index) {
      page += "|" + std::string(entries[index]);
    }
    return page;
  }
  int ultra = 0;
  for (const auto entry : entries) {
    if (!is_ultra_entry(entry)) {
      continue;
    }
    // The count runs over ultras alone, so `from` is a position among them and not in the stored
    // string.
    ++ultra;
    if (ultra >= from && ultra < from + k_cards_per_page) {
      page += "|" + std::string(entry);
    }
  }
  return page;
}

std::vector<int> stored_numbers(const PreferenceStore& preferences,
                                std::string_view collection_id) {
  const auto stored = preferences.get_text(keys::local_inventory(collection_id));
  std::vector<int> numbers;
  for (const auto entry : split_at_bars(stored)) {
    if (const auto number = whole_number<int>(entry)) {
      numbers.push_back(*number);
    }
  }
  return numbers;
}

} // namespace zelvane::local
