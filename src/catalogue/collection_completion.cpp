/*
 * Lists the rare card numbers of a regular collection from its range table and measures a player's
 * cards against that list. completion and missing_cards both start from rare_card_numbers, so they
 * agree on which cards count. Both put the owned numbers into a set first, which drops repeated
 * copies.
 */
#include "catalogue/collection_completion.hpp"

#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_ids.hpp"

#include <algorithm>
#include <set>

namespace zelvane::catalogue {

namespace {

constexpr int k_whole = 100;

} // namespace

std::vector<int> rare_card_numbers(std::string_view collection_id) {
  const auto* ranges = find_collection_ranges(collection_id);
  if (!is_regular_pack(collection_id) || ranges == nullptr) {
    return {};
  }
  std::vector<int> numbers;
  // The last number is included: a highest ultra of 9992 gives 9990, 9991 and 9992, one of 9989
  // gives none.
  for (int number = k_first_ultra; number <= ranges->Nb_SecretCard; ++number) {
    numbers.push_back(number);
  }
  for (int number = k_first_high; number <= ranges->Nb_HighCard; ++number) {
    numbers.push_back(number);
  }
  return numbers;
}

// Integer division drops the remainder, so 2 of 3 gives 200 / 3 = 66; a total of 0 is answered
// before the division.
int Completion::percent() const { return total == 0 ? 0 : owned * k_whole / total; }

float Completion::fraction() const {
  return total == 0 ? 0.0F : static_cast<float>(owned) / static_cast<float>(total);
}

Completion completion(std::string_view collection_id, std::span<const int> owned) {
  const auto all = rare_card_numbers(collection_id);
  const std::set<int> held(owned.begin(), owned.end());
  const auto count =
      std::count_if(all.begin(), all.end(), [&](int number) { return held.contains(number); });
  return {static_cast<int>(count), static_cast<int>(all.size())};
}

std::vector<int> missing_cards(std::string_view collection_id, std::span<const int> owned) {
  auto missing = rare_card_numbers(collection_id);
  const std::set<int> held(owned.begin(), owned.end());
  std::erase_if(missing, [&](int number) { return held.contains(number); });
  return missing;
}

} // namespace zelvane::catalogue
