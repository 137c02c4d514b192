#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Card numbers: their rarity bands, the per-collection ranges the draws take them from, the
// card packet text that carries them to the reveal, and the address of a card's picture.
namespace zelvane::catalogue {

// The number alone fixes the band of a regular card; a card of a special collection
// ("00901" to "00905") is mythical whatever its number.
enum class Band { normal, sup, ultra, high, mythical };

inline constexpr int k_first_sup = 1000;
inline constexpr int k_first_ultra = 9990;
inline constexpr int k_first_high = 10000;

std::string_view band_name(Band band);

// The band of `number` in the collection `collection_id`.
Band band_of(std::string_view collection_id, int number);
// Numbers of 9990 and above (ultra and high cards) go to the local inventory, as do mythicals.
bool is_stored(std::string_view collection_id, int number);
// The reveal's ULTRA effect looks at the text of the number: it begins with "999".
bool is_ultra_text(std::string_view number_text);
bool is_mythical_collection(std::string_view collection_id);

// The highest number of each band in one collection. A regular pack draws a band from its
// lowest number up to and including these; a special pack stops one below them.
struct CollectionRanges {
  std::string_view collection_id;
  int Nb_NormalCard;
  int Nb_SupCard;
  int Nb_HighCard;
  int Nb_SecretCard; // the highest ultra
};

std::span<const CollectionRanges> collection_range_table();
// Null for a collection that is not in the table.
const CollectionRanges* find_collection_ranges(std::string_view collection_id);

// A decimal card number or collection number; nullopt for anything but a positive integer.
std::optional<int> parse_positive(std::string_view text);

// The entries of a card packet: the final "|" dropped, split at "|".
std::vector<std::string_view> packet_entries(std::string_view packet);

struct CardEntry {
  std::string collection_id;
  int number = 0;

  bool operator==(const CardEntry&) const = default;
};

// One packet entry: a card number of `opened_collection_id` for a regular pack, or
// collection number "*" card number for a daily or special pack ("3*57" is card 57 of "003",
// "902*3" card 3 of "00902"). Nullopt for an entry that is neither.
std::optional<CardEntry> parse_card_entry(std::string_view entry,
                                          std::string_view opened_collection_id);

// base + collection id + "/" + number + ".jpg"; base ends in "cards/".
std::string card_picture_address(std::string_view base, std::string_view collection_id, int number);

// The load argument of the inventory screens, "collection,move,view": a collection number
// (999: the one shown last), a page move (2: the first page, any other m: m pages on) and the
// view word ("true" ultras only, "false" every card, anything else: the view kept).
struct InventoryRequest {
  int collection = 0;
  int page_move = 0;
  std::string view;
};
// Nothing unless the first two fields are whole numbers and a third follows.
std::optional<InventoryRequest> read_inventory_request(std::string_view text);

} // namespace zelvane::catalogue
