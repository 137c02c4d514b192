#pragma once

#include <string_view>

namespace zelvane {
class Element;
class KeyValueStore;
} // namespace zelvane

// Small steps every local screen takes on its elements.
namespace zelvane::local {

// Plays `state` on the animator of `element`; an element without one is a layout fault that
// is logged, since the screen goes on without the animation.
void play_state(Element& element, std::string_view state);

// Plays the sound of an element's audio source; a missing sound is logged and skipped.
void play_sound(Element* sound);

// Plays a sound effect only while the player has them on (SE:SFX is 1), so that the settings
// switch silences the local screens as it does the online ones.
void play_sound_effect(const KeyValueStore& preferences, Element* sound);

// Hides by the horizontal scale alone, as the screens hide controls.
void hide_horizontally(Element& element);

} // namespace zelvane::local
