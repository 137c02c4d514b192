#pragma once

#include <string_view>

namespace zelvane {
class PreferenceStore;
}

// The special packs a local player has earned by levels and not opened yet.
namespace zelvane::local {

// For one special pack "901" to "905": LOCAL:LEVEL / its interval - the packs of it opened.
// 0 for an id that is no special pack.
int special_packs_left(const PreferenceStore& preferences, std::string_view special_id);

// The sum over the five special packs, which the local menu's reminder shows when above 0.
int special_packs_left_in_total(const PreferenceStore& preferences);

} // namespace zelvane::local
