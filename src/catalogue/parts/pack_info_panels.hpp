#pragma once

#include <optional>
#include <string>
#include <string_view>

// The contents of the two information panels of the pack tiles: one describes a regular
// collection, the other a special pack.
namespace zelvane::catalogue {

// The row of the booster information table: display name, number of cards, number of ultras,
// minimum gain, maximum gain, joined by "|".
struct BoosterInfoTexts {
  std::string name;
  std::string number_of_cards;
  std::string number_of_ultras;
  std::string min_gain;
  std::string max_gain;
};

struct SpecialBoosterInfoTexts {
  std::string name;
  std::string proba;
  float juice_fill = 0.0F;
};

// The panel texts of collection `boostercoll` ("001" to "007"): the row at the collection
// number minus one. Nothing for an id outside the table.
std::optional<BoosterInfoTexts> booster_info_texts(std::string_view boostercoll);

// The panel texts of special pack `boostercoll` ("901" to "905"): the row chosen by the last
// digit. Nothing for an id whose last digit is outside the table.
std::optional<SpecialBoosterInfoTexts> special_booster_info_texts(std::string_view boostercoll);

} // namespace zelvane::catalogue
