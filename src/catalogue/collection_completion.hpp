#pragma once

#include <span>
#include <string_view>
#include <vector>

// How much of a collection a player holds: its rare cards (the ultras and highs the packs can
// draw, the cards the inventories keep) owned out of those that exist.
namespace zelvane::catalogue {

// Every rare card number of a regular collection "001" to "007", in increasing order (ultras
// from 9990, then highs from 10000); empty for any other id.
std::vector<int> rare_card_numbers(std::string_view collection_id);

struct Completion {
  int owned = 0;
  int total = 0;
  // Rounded down, so that a collection reads 100 % only when it is whole.
  int percent() const;
  // From 0 to 1, for a bar.
  float fraction() const;
};

// Counts each rare card of the collection once, however many copies `owned` lists; numbers
// that are no rare card of it change nothing.
Completion completion(std::string_view collection_id, std::span<const int> owned);

// The rare cards of the collection that `owned` does not hold, in increasing order.
std::vector<int> missing_cards(std::string_view collection_id, std::span<const int> owned);

} // namespace zelvane::catalogue
