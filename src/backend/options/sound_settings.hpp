#pragma once

#include <string>
#include <string_view>

namespace zelvane {
class PreferenceStore;
}

// The switches of the settings, SE:MUSIC, SE:SFX and SE:REDUCEDMOTION: 1 is on, 0 (or missing)
// is off; any other value is left as it is and shows no state.
namespace zelvane::options {

// "Music ON", "Music OFF" or "Music " for `label` "Music " and the switch's value.
std::string sound_label(std::string_view label, int value);

// 1 becomes 0, 0 becomes 1, anything else stays.
void toggle_sound(PreferenceStore& preferences, std::string_view key);

} // namespace zelvane::options
