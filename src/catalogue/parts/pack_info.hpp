#pragma once

#include "platform/store/key_value_store.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the pack screens read of a pack from the cached pack list in the preferences.
namespace zelvane::catalogue {

enum class PackInfoWidth {
  // Id, display name, picture address and price text, as the pack purchase reads them.
  four_fields,
  // The first eight fields, as the booster screen reads them. A special id gains its record's
  // trailing "-", and the daily pack has fixed picture scales and no record.
  eight_fields,
};

// The fields of the first record of `stockcache` that has more than three fields and the id
// `packId`, or nothing. Fields past the end of a shorter record come back empty.
std::optional<std::vector<std::string>> GetPackInfo(const PreferenceStore& preferences,
                                                    std::string_view packId, PackInfoWidth width);

} // namespace zelvane::catalogue
