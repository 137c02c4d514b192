#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelvane {
class PreferenceStore;
}

// Pages of the local inventory strings ("|" + number, newest first, ending in the "|" of the
// first-run value).
namespace zelvane::local {

inline constexpr int k_cards_per_page = 10;

// The parts of `text` between its "|": "|1|2|" gives "", "1", "2", "".
std::vector<std::string_view> split_at_bars(std::string_view text);

enum class InventoryView { all_cards, ultras_only };

// One page of the string under "LOCAL:" + `collection_id`, each card preceded by "|":
//   all cards: the entries `from` to `from` + 9 that exist (entry 0, before the first "|", is
//     never taken; the final empty entry adds a trailing "|" when it falls on the page);
//   ultras only: the entries that read as integers of 9999 or less, newest first, entries that
//     do not read as integers skipped; the page holds ultras `from` to `from` + 9 of that list,
//     and a page beyond it is empty.
std::string GetCards(const PreferenceStore& preferences, InventoryView view,
                     std::string_view collection_id, int from);

// Every card number the string under "LOCAL:" + `collection_id` holds, copies included;
// entries that are no card number are left out.
std::vector<int> stored_numbers(const PreferenceStore& preferences, std::string_view collection_id);

} // namespace zelvane::local
