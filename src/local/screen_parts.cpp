/*
 * Gives the local screens shared helpers for animation, sound and hiding. A missing animator or
 * audio source ends in a warning instead of an exception, so callers need no check of their own.
 */
#include "local/screen_parts.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/element.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <string>

namespace zelvane::local {

void play_state(Element& element, std::string_view state) {
  if (auto* animator = element.animator()) {
    animator->play(state);
    return;
  }
  log().warning(element.name() + " has no animator to play " + std::string(state));
}

void play_sound(Element* sound) {
  if (sound == nullptr || sound->audio_source() == nullptr) {
    log().warning("a sound of this screen has no audio source");
    return;
  }
  sound->audio_source()->play();
}

void play_sound_effect(const KeyValueStore& preferences, Element* sound) {
  // Any stored value other than 1 keeps the effect silent, and then a missing sound is not logged
  // either.
  if (preferences.get_int(keys::k_se_sfx) == 1) {
    play_sound(sound);
  }
}

void hide_horizontally(Element& element) {
  // Changes x alone, so the height and depth set by the layout are kept.
  auto scale = element.scale();
  scale.x = 0.0F;
  element.set_scale(scale);
}

} // namespace zelvane::local
