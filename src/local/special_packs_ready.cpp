/*
 * Works out how many special packs are still unopened from the stored level and the opened
 * counters, without storing a result of its own.
 */
#include "local/special_packs_ready.hpp"

#include "catalogue/pack_tables.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::local {

int special_packs_left(const PreferenceStore& preferences, std::string_view special_id) {
  const auto* row = catalogue::find_special_pack_row(special_id);
  if (row == nullptr) {
    return 0;
  }
  // Whole-number division drops the started interval: at level 23 with an interval of 10 and 1
  // pack opened, 2 - 1 leaves 1.
  return preferences.get_int(keys::k_local_level) / row->interval -
         preferences.get_int(keys::local_opened(special_id));
}

int special_packs_left_in_total(const PreferenceStore& preferences) {
  int total = 0;
  for (const auto& row : catalogue::special_pack_table()) {
    total += special_packs_left(preferences, row.special_id);
  }
  return total;
}

} // namespace zelvane::local
