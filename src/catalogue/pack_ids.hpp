#pragma once

#include <span>
#include <string>
#include <string_view>

// The forms one pack is written in (opening id, collection id of its cards, record id in the
// cached pack list) and the names the screens show for it.
namespace zelvane::catalogue {

enum class PackKind { regular, special, daily };

struct PackIdForms {
  PackKind kind;
  std::string_view opening_id;    // the id stored under COLL before the reveal
  std::string_view collection_id; // empty for the daily pack, whose cards keep their own
  std::string_view record_id;     // empty when the pack has no record in the pack list
  std::string_view display_name;  // empty for the daily pack
};

inline constexpr std::string_view k_daily_pack_id = "999";
// Special opening ids start so; their cards' collections (when mythical) start with "0090".
inline constexpr std::string_view k_special_id_prefix = "90";
inline constexpr std::string_view k_mythical_collection_prefix = "0090";
// The reveal names every mythical collection so.
inline constexpr std::string_view k_mythicals_name = "MYTHICALS";

std::span<const PackIdForms> pack_id_table();
// Null when `opening_id` is not a pack of the table.
const PackIdForms* find_pack(std::string_view opening_id);
const PackIdForms* find_pack_by_collection(std::string_view collection_id);

bool is_regular_pack(std::string_view opening_id);
bool is_special_pack(std::string_view opening_id);

// The display name of a pack or collection id; empty when it has none.
std::string_view display_name(std::string_view id);

// The name the reveal gives the collection of a daily or special card: display names for
// "001" to "005" and "007", "MYTHICALS" for "00901" to "00905", nothing otherwise.
std::string_view reveal_collection_name(std::string_view collection_id);

// A packet's collection number as a collection id: "00" + number (3 gives "003", 902 gives
// "00902").
std::string collection_id_of_number(int collection_number);

} // namespace zelvane::catalogue
