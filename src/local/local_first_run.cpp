/*
 * Fills an empty preference store with the starting values of a local player, in one pass and at
 * most once. The presence of the money key is the test, not its amount, so a player who has spent
 * everything down to 0 is still left alone.
 */
#include "local/local_first_run.hpp"

#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_tables.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::local {

namespace {

constexpr float k_first_money = 600.0F;
// A lone bar splits into two empty parts, so a new inventory holds no number and its first page of
// all cards is just "|".
constexpr std::string_view k_empty_inventory = "|";

} // namespace

bool write_local_first_run(PreferenceStore& preferences) {
  if (preferences.has(keys::k_local_money)) {
    return false;
  }
  preferences.set_float(keys::k_local_money, k_first_money);
  preferences.set_int(keys::k_local_xp, 0);
  preferences.set_int(keys::k_local_level, 1);
  for (const auto& pack : catalogue::pack_id_table()) {
    if (pack.kind == catalogue::PackKind::regular) {
      preferences.set_text(keys::local_inventory(pack.opening_id), std::string(k_empty_inventory));
    }
  }
  preferences.set_text(keys::k_local_mythicals, std::string(k_empty_inventory));
  for (const auto& row : catalogue::special_pack_table()) {
    preferences.set_int(keys::local_opened(row.special_id), 0);
  }
  return true;
}

} // namespace zelvane::local
