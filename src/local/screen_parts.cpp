#include "local/screen_parts.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/element.hpp"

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

void hide_horizontally(Element& element) {
  auto scale = element.scale();
  scale.x = 0.0F;
  element.set_scale(scale);
}

} // namespace zelvane::local
