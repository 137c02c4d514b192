#include "catalogue/parts/pack_info_panels.hpp"

#include "catalogue/pack_list.hpp"

#include <array>
#include <vector>

namespace zelvane::catalogue {

namespace {

constexpr std::array<std::string_view, 7> k_booster_rows = {
    "Velmora Rise|166|6|8|780", "Quorin Flux|107|3|4|234",   "Dravel Crown|217|6|6|450",
    "Pelvoss Gate|86|1|9|500",  "Oluma Reach|196|10|12|635", "Grenvik Origin|79|1|30|50000",
    "Harrow Mire|65|2|16|1335",
};

// The drop rate is written with a decimal comma, as the panel shows it.
constexpr std::array<std::string_view, 5> k_special_rows = {
    "Zibo Pack|0,1", "Lumo Pack|0,3", "Kirro Pack|0,5", "Vorn Pack|3", "Tolmo Pack|40",
};

// Rows are numbered from 1 in the ids; nothing for a number outside the table.
template <std::size_t size>
std::optional<std::vector<std::string>> row_at(const std::array<std::string_view, size>& rows,
                                               std::optional<int> number) {
  if (!number || *number < 1 || static_cast<std::size_t>(*number) > size) {
    return std::nullopt;
  }
  return split_at(rows.at(static_cast<std::size_t>(*number - 1)), '|');
}

} // namespace

std::optional<BoosterInfoTexts> booster_info_texts(std::string_view boostercoll) {
  const auto fields = row_at(k_booster_rows, parse_invariant_int(boostercoll));
  if (!fields) {
    return std::nullopt;
  }
  const auto& row = *fields;
  return BoosterInfoTexts{
      row[0],
      "number of cards : <color=#ffa>" + row[1] + "</color>",
      "number of ultras : <color=#ffa>" + row[2] + "</color>",
      "min gain : <color=#faff>$" + row[3] + "</color>",
      "max gain : <color=#faff>$" + row[4] + "</color>",
  };
}

std::optional<SpecialBoosterInfoTexts> special_booster_info_texts(std::string_view boostercoll) {
  if (boostercoll.empty()) {
    return std::nullopt;
  }
  const auto fields =
      row_at(k_special_rows, parse_invariant_int(boostercoll.substr(boostercoll.size() - 1)));
  if (!fields) {
    return std::nullopt;
  }
  const auto& row = *fields;
  // The rate reads with its decimal comma as the decimal point: "0,1" is a tenth of a percent.
  std::string rate = row[1];
  for (auto& character : rate) {
    if (character == ',') {
      character = '.';
    }
  }
  return SpecialBoosterInfoTexts{
      row[0],
      "mythical drop rate : <color=#ffa>" + row[1] + "%</color>",
      parse_invariant_float(rate).value_or(0.0F) / 100.0F,
  };
}

} // namespace zelvane::catalogue
