/*
 * Keeps one number per regular collection in the preferences, and a missing key means that no
 * figure is known. Reading pairs the stored count with a total worked out from the catalogue,
 * while forgetting removes the key rather than storing 0. The packet form clears just the
 * collections an opening touched, and the other form clears the whole regular set.
 */
#include "state/owned_figures.hpp"

#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_ids.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::state {

std::optional<catalogue::Completion> owned_figure(const PreferenceStore& preferences,
                                                  std::string_view collection_id) {
  const auto key = keys::online_owned(collection_id);
  // A kept 0 is a real figure, so the test is whether the key exists, not what it holds.
  if (!catalogue::is_regular_pack(collection_id) || !preferences.has(key)) {
    return std::nullopt;
  }
  return catalogue::Completion{
      preferences.get_int(key),
      static_cast<int>(catalogue::rare_card_numbers(collection_id).size())};
}

void keep_owned_figure(PreferenceStore& preferences, std::string_view collection_id,
                       const catalogue::Completion& completion) {
  // The total is left out on purpose of storage: owned_figure recomputes it, so it follows the
  // catalogue.
  preferences.set_int(keys::online_owned(collection_id), completion.owned);
}

void forget_owned_figures(PreferenceStore& preferences, std::string_view packet,
                          std::string_view opened_collection_id) {
  for (const auto entry : catalogue::packet_entries(packet)) {
    const auto card = catalogue::parse_card_entry(entry, opened_collection_id);
    // The card's own collection decides which key goes, not the opened one. Entries that do not
    // parse are skipped without ending the loop.
    if (card && catalogue::is_regular_pack(card->collection_id) &&
        catalogue::is_stored(card->collection_id, card->number)) {
      preferences.remove(keys::online_owned(card->collection_id));
    }
  }
}

void forget_all_owned_figures(PreferenceStore& preferences) {
  for (const auto& pack : catalogue::pack_id_table()) {
    if (pack.kind == catalogue::PackKind::regular) {
      preferences.remove(keys::online_owned(pack.collection_id));
    }
  }
}

} // namespace zelvane::state
