/*
 * Looks up packs and their names in one constant table. find_pack searches by opening id and
 * find_pack_by_collection by collection id; the kind tests and the name functions build on these
 * two. The pointers and views handed out refer to constants, so callers may keep them.
 */
#include "catalogue/pack_ids.hpp"

#include <array>

namespace zelvane::catalogue {

namespace {

// A regular pack has one id in all three forms, while a special pack differs in each: "901",
// "00901" and "901-". Searches stop at the first match, so ids must not repeat within a column.
constexpr std::array k_pack_ids{
    PackIdForms{PackKind::regular, "001", "001", "001", "Velmora Rise"},
    PackIdForms{PackKind::regular, "002", "002", "002", "Quorin Flux"},
    PackIdForms{PackKind::regular, "003", "003", "003", "Dravel Crown"},
    PackIdForms{PackKind::regular, "004", "004", "004", "Pelvoss Gate"},
    PackIdForms{PackKind::regular, "005", "005", "005", "Oluma Reach"},
    PackIdForms{PackKind::regular, "006", "006", "006", "Grenvik Origin"},
    PackIdForms{PackKind::regular, "007", "007", "007", "Harrow Mire"},
    PackIdForms{PackKind::special, "901", "00901", "901-", "Zibo Pack"},
    PackIdForms{PackKind::special, "902", "00902", "902-", "Lumo Pack"},
    PackIdForms{PackKind::special, "903", "00903", "903-", "Kirro Pack"},
    PackIdForms{PackKind::special, "904", "00904", "904-", "Vorn Pack"},
    PackIdForms{PackKind::special, "905", "00905", "905-", "Tolmo Pack"},
    PackIdForms{PackKind::daily, k_daily_pack_id, "", "", ""},
};

// "006" is left out on purpose: the reveal never names that collection.
constexpr std::array<std::string_view, 6> k_named_in_reveal{"001", "002", "003",
                                                            "004", "005", "007"};

bool has_kind(std::string_view opening_id, PackKind kind) {
  const auto* pack = find_pack(opening_id);
  return pack != nullptr && pack->kind == kind;
}

} // namespace

std::span<const PackIdForms> pack_id_table() { return k_pack_ids; }

const PackIdForms* find_pack(std::string_view opening_id) {
  for (const auto& pack : k_pack_ids) {
    if (pack.opening_id == opening_id) {
      return &pack;
    }
  }
  return nullptr;
}

const PackIdForms* find_pack_by_collection(std::string_view collection_id) {
  // The daily pack's collection id is empty, so without this test an empty id would find the daily
  // pack.
  if (collection_id.empty()) {
    return nullptr;
  }
  for (const auto& pack : k_pack_ids) {
    if (pack.collection_id == collection_id) {
      return &pack;
    }
  }
  return nullptr;
}

bool is_regular_pack(std::string_view opening_id) {
  return has_kind(opening_id, PackKind::regular);
}

bool is_special_pack(std::string_view opening_id) {
  return has_kind(opening_id, PackKind::special);
}

std::string_view display_name(std::string_view id) {
  // Opening ids go first, then collection ids: "901" is found here and "00901" only by the second
  // search.
  if (const auto* pack = find_pack(id)) {
    return pack->display_name;
  }
  if (const auto* pack = find_pack_by_collection(id)) {
    return pack->display_name;
  }
  return {};
}

std::string_view reveal_collection_name(std::string_view collection_id) {
  for (const auto named : k_named_in_reveal) {
    if (named == collection_id) {
      return display_name(collection_id);
    }
  }
  // A regular collection left out of the list above also gets here, but its kind fails the test
  // and it ends with no name.
  const auto* pack = find_pack_by_collection(collection_id);
  if (pack != nullptr && pack->kind == PackKind::special) {
    return k_mythicals_name;
  }
  return {};
}

std::string collection_id_of_number(int collection_number) {
  // The zeros are a fixed prefix, not padding to a width: 12 would give "0012".
  return "00" + std::to_string(collection_number);
}

} // namespace zelvane::catalogue
