#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The backend's answer listing the cards one player keeps in one collection: entries
// "number+multiplier" joined by "|" (CollectionCardsResponse). The inventory keeps the whole
// answer and cuts its pages from that copy.
namespace zelvane::menus {

inline constexpr int k_cards_per_page = 10;
// Far more than any collection holds (a few dozen stored numbers); a longer answer is not one
// of ours and is refused before it is split.
inline constexpr std::size_t k_largest_cards_answer = std::size_t{64} * 1024;

// At most ten entries of `collection` split at "|", from entry `index` on; nothing for a
// negative index or one past the last entry.
std::vector<std::string> GetCards(std::string_view collection, int index);

// The card numbers and multipliers of a page, side by side.
struct CardPage {
  std::vector<std::string> numbers;
  std::vector<std::string> multipliers;
};

// Splits entries at their "+". Nothing when an entry is not a positive card number, "+" and a
// positive multiplier: the numbers go into picture addresses and the multipliers are shown as
// text, so neither may carry anything else.
std::optional<CardPage> split_entries(const std::vector<std::string>& entries);

// Whether a whole answer reads as entries of that form (an empty one does not).
bool is_cards_answer(std::string_view body);

// The entries of a kept answer whose number is an ultra (9990 to 9999), in their order;
// nothing when the answer does not read.
std::optional<CardPage> ultra_cards(std::string_view collection);

// The card numbers of a whole cards answer, for the completion of its collection: none for
// an empty answer (a collection without a card yet), nothing when the answer does not read.
std::optional<std::vector<int>> answer_numbers(std::string_view body);

// The web form's answer: card numbers each followed by "|", no multipliers. Nothing when a
// piece is not a positive card number; an empty page when the answer holds only "|".
std::optional<std::vector<std::string>> web_card_numbers(std::string_view body);

} // namespace zelvane::menus
