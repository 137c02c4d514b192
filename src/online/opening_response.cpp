/*
 * Converts the backend's text answer to a pack opening into numbers and writes them to the
 * preferences. parse gives either a complete response or nothing, so store has no half-read answer
 * to deal with. store also reads k_coll, so that key must already name the opened pack when store
 * is called.
 */
#include "online/opening_response.hpp"

#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_list.hpp"
#include "catalogue/pack_tables.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/owned_figures.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::online {

std::optional<OpeningResponse> OpeningResponse::parse(std::string_view body, Wave wave) {
  const auto fields = catalogue::split_at(body, '/');
  if (fields.size() < 3) {
    return std::nullopt;
  }
  const auto values = catalogue::split_at(fields[2], ':');
  // A third field of "3:40:65" passes for Wave::absent, giving level 3 and experience 40 to 65.
  // For Wave::expected it is refused, because the fourth value is missing.
  const std::size_t needed = wave == Wave::expected ? 4 : 3;
  const auto earnings = catalogue::parse_invariant_int(fields[0]);
  // The size check must come before values is indexed below. A packet that does not end in '|' is
  // refused even if its entries could be read.
  if (!earnings || values.size() < needed || !fields[1].ends_with('|') ||
      catalogue::packet_entries(fields[1]).empty()) {
    return std::nullopt;
  }
  OpeningResponse response;
  response.earnings = *earnings;
  response.packet = fields[1];
  const auto level = catalogue::parse_invariant_int(values[0]);
  const auto before = catalogue::parse_invariant_int(values[1]);
  const auto after = catalogue::parse_invariant_int(values[2]);
  if (!level || !before || !after) {
    return std::nullopt;
  }
  response.level = *level;
  response.experience_before = *before;
  response.experience_after = *after;
  if (wave == Wave::expected) {
    response.wave = catalogue::parse_invariant_int(values[3]);
    if (!response.wave) {
      return std::nullopt;
    }
  }
  return response;
}

void OpeningResponse::store(PreferenceStore& preferences) const {
  preferences.set_int(keys::k_remains, catalogue::k_cards_per_pack);
  preferences.set_int(keys::k_earns, earnings);
  preferences.set_text(keys::k_cardspacket, packet);
  preferences.set_int(keys::k_level, level);
  preferences.set_int(keys::k_xp, experience_before);
  preferences.set_int(keys::k_afterxp, experience_after);
  // Without a wave the key keeps whatever value it had before.
  if (wave) {
    preferences.set_int(keys::k_currentwave, *wave);
  }
  // The backend stored the pack's rare cards already; COLL still names the pack opened.
  const auto* opened = catalogue::find_pack(preferences.get_text(keys::k_coll));
  state::forget_owned_figures(preferences, packet,
                              opened != nullptr ? opened->collection_id : std::string_view());
}

} // namespace zelvane::online
