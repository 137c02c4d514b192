/*
 * Turns the backend's text answer about the player into a typed state and copies that state into
 * the preference store. Parsing gives up at the first check that fails and does not touch the
 * store, so storing is a separate step for a state that passed as a whole. The special-pack counts
 * are checked here but kept as text, which parse_opened can read again later.
 */
#include "menus/player_state.hpp"

#include "catalogue/pack_list.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::menus {

namespace {

constexpr std::size_t k_fields = 7;
constexpr int k_daily_packs = 3;

} // namespace

std::optional<std::array<int, k_special_pack_kinds>> parse_opened(std::string_view opened) {
  const auto entries = catalogue::split_at(opened, '/');
  if (entries.size() != k_special_pack_kinds) {
    return std::nullopt;
  }
  std::array<int, k_special_pack_kinds> counts{};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const auto count = catalogue::parse_invariant_int(entries[i]);
    if (!count) {
      return std::nullopt;
    }
    counts.at(i) = *count;
  }
  return counts;
}

std::optional<PlayerState> parse_player_state(std::string_view body) {
  const auto fields = catalogue::split_at(body, '|');
  if (fields.size() != k_fields) {
    return std::nullopt;
  }
  const auto money = catalogue::parse_invariant_int(fields[0]);
  const auto level = catalogue::parse_invariant_int(fields[1]);
  const auto experience = catalogue::parse_invariant_int(fields[2]);
  const auto remains = catalogue::parse_invariant_int(fields[5]);
  // Only the daily packs have a range: 0 and 3 pass, 4 fails. The special counts get no sign
  // check, because granted packs are stored as negative counts.
  if (!money || !level || !experience || !remains || *remains < 0 || *remains > k_daily_packs ||
      !parse_opened(fields[6])) {
    return std::nullopt;
  }
  // The daily packs are written back from the checked number, while name, upgrades and special
  // counts keep the text received.
  return PlayerState{*money,   *level, *experience, fields[3], fields[4], std::to_string(*remains),
                     fields[6]};
}

void store_player_state(PreferenceStore& preferences, const PlayerState& state) {
  preferences.set_float(keys::k_money, static_cast<float>(state.money));
  preferences.set_int(keys::k_g_level, state.level);
  preferences.set_int(keys::k_g_xp, state.experience);
  preferences.set_text(keys::k_g_username, state.username);
  preferences.set_text(keys::k_g_upgrades, state.upgrades);
  preferences.set_text(keys::k_g_remains, state.remains);
  preferences.set_text(keys::k_g_opened, state.opened);
}

} // namespace zelvane::menus
