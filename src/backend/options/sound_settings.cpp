/*
 * Turns a stored switch value into its label and flips it in the preferences.
 */
#include "backend/options/sound_settings.hpp"

#include "platform/store/key_value_store.hpp"

namespace zelvane::options {

std::string sound_label(std::string_view label, int value) {
  std::string text(label);
  if (value == 1) {
    text += "ON";
  } else if (value == 0) {
    text += "OFF";
  }
  return text;
}

void toggle_sound(PreferenceStore& preferences, std::string_view key) {
  const int value = preferences.get_int(key);
  // Without this test a stored 5 would become 1 - 5 = -4; unknown values are to stay untouched.
  if (value == 1 || value == 0) {
    preferences.set_int(key, 1 - value);
  }
}

} // namespace zelvane::options
