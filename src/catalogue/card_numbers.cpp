/*
 * Interprets card numbers and the texts that carry them. A number and its collection id together
 * give a band, with the collection deciding first. Packet texts are split by packet_entries, and
 * parse_card_entry then turns each piece into a collection and a number. Malformed numbers come
 * back as an empty optional, which the callers here pass on instead of putting in a default.
 */
#include "catalogue/card_numbers.hpp"

#include "catalogue/pack_ids.hpp"
#include "platform/core/number_text.hpp"

#include <array>
#include <charconv>

namespace zelvane::catalogue {

namespace {

constexpr std::array k_collection_ranges{
    CollectionRanges{"001", 75, 1050, 10033, 9995},
    CollectionRanges{"002", 47, 1031, 10025, 9992},
    CollectionRanges{"003", 118, 1075, 10016, 9995},
    CollectionRanges{"004", 51, 1019, 10013, 9990},
    CollectionRanges{"005", 99, 1050, 10036, 9999},
    CollectionRanges{"006", 61, 1003, 10012, 9990},
    CollectionRanges{"007", 65, 1019, 10008, 9992},
    // Only the highest "ultra" bound matters here: it caps the mythical numbers at 4.
    CollectionRanges{"00901", 5, 5, 5, 5},
    CollectionRanges{"00902", 5, 5, 5, 5},
    CollectionRanges{"00903", 5, 5, 5, 5},
    CollectionRanges{"00904", 5, 5, 5, 5},
    CollectionRanges{"00905", 5, 5, 5, 5},
};

} // namespace

std::string_view band_name(Band band) {
  switch (band) {
  case Band::normal:
    return "normal";
  case Band::sup:
    return "sup";
  case Band::ultra:
    return "ultra";
  case Band::high:
    return "high";
  case Band::mythical:
    return "mythical";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "normal";
}

// The collection is tested first because in a mythical one the number has no say in the band.
// After that the limits are tried from the highest down, so the first one reached is the right
// one; another order would let a lower band catch higher numbers.
Band band_of(std::string_view collection_id, int number) {
  if (is_mythical_collection(collection_id)) {
    return Band::mythical;
  }
  if (number >= k_first_high) {
    return Band::high;
  }
  if (number >= k_first_ultra) {
    return Band::ultra;
  }
  if (number >= k_first_sup) {
    return Band::sup;
  }
  return Band::normal;
}

// Cards of a mythical collection count as stored whatever their number; elsewhere the number must
// reach the ultra limit.
bool is_stored(std::string_view collection_id, int number) {
  return number >= k_first_ultra || is_mythical_collection(collection_id);
}

bool is_ultra_text(std::string_view number_text) { return number_text.starts_with("999"); }

bool is_mythical_collection(std::string_view collection_id) {
  return collection_id.starts_with(k_mythical_collection_prefix);
}

std::span<const CollectionRanges> collection_range_table() { return k_collection_ranges; }

// The pointer leads into the constant table, so it stays valid and must not be freed; it is null
// for an unknown id.
const CollectionRanges* find_collection_ranges(std::string_view collection_id) {
  for (const auto& ranges : k_collection_ranges) {
    if (ranges.collection_id == collection_id) {
      return &ranges;
    }
  }
  return nullptr;
}

// Zero and negative numbers are refused along with text that is no number.
std::optional<int> parse_positive(std::string_view text) {
  const auto value = whole_number<int>(text);
  if (!value || *value < 1) {
    return std::nullopt;
  }
  return value;
}

// Splits at the bars after dropping one closing bar: "5|12|" gives "5" and "12", while "5||7"
// keeps an empty entry in the middle. The entries are views into the packet's text, which must
// outlive them.
std::vector<std::string_view> packet_entries(std::string_view packet) {
  if (packet.ends_with('|')) {
    packet.remove_suffix(1);
  }
  std::vector<std::string_view> entries;
  if (packet.empty()) {
    return entries;
  }
  std::size_t start = 0;
  while (true) {
    const auto bar = packet.find('|', start);
    // At the last entry `bar` is npos; the length is then far too large and substr cuts it at the
    // end of the text.
    entries.push_back(packet.substr(start, bar - start));
    if (bar == std::string_view::npos) {
      return entries;
    }
    start = bar + 1;
  }
}

// A bare "12" belongs to the opened collection. "3*12" names its own: 3 goes through
// collection_id_of_number to become an id, and 12 is the card. Both sides of the star must be
// positive.
std::optional<CardEntry> parse_card_entry(std::string_view entry,
                                          std::string_view opened_collection_id) {
  const auto star = entry.find('*');
  if (star == std::string_view::npos) {
    const auto number = parse_positive(entry);
    if (!number) {
      return std::nullopt;
    }
    return CardEntry{std::string(opened_collection_id), *number};
  }
  const auto collection = parse_positive(entry.substr(0, star));
  const auto number = parse_positive(entry.substr(star + 1));
  if (!collection || !number) {
    return std::nullopt;
  }
  return CardEntry{collection_id_of_number(*collection), *number};
}

// No separator is put after the base, so it has to bring its own: collection "001" and number 12
// append "001/12.jpg".
std::string card_picture_address(std::string_view base, std::string_view collection_id,
                                 int number) {
  std::string address(base);
  address += collection_id;
  address += '/';
  address += std::to_string(number);
  address += ".jpg";
  return address;
}

// Only the first two commas separate: "4,1,a,b" gives collection 4, move 1 and the text "a,b". The
// last part may hold commas or be empty, but both commas must be there.
std::optional<InventoryRequest> read_inventory_request(std::string_view text) {
  const auto first = text.find(',');
  const auto second = first == std::string_view::npos ? first : text.find(',', first + 1);
  if (second == std::string_view::npos) {
    return std::nullopt;
  }
  const auto collection = whole_number<int>(text.substr(0, first));
  const auto move = whole_number<int>(text.substr(first + 1, second - first - 1));
  if (!collection || !move) {
    return std::nullopt;
  }
  return InventoryRequest{*collection, *move, std::string(text.substr(second + 1))};
}

} // namespace zelvane::catalogue
