#pragma once

#include "platform/engine/controller_type.hpp"

#include <string>

namespace zelvane {

// The background music of a screen. The first screen with music starts the engine's lasting
// music with its track; a later screen whose track has the same `name` leaves it playing
// without a restart, one with another `name` switches it to its own track. Music switched off
// (SE:MUSIC 0) stops it within the frame; switched on again, it starts at the next screen
// with music.
class AudioManager final : public Controller {
public:
  static void describe(ControllerTable<AudioManager>& table);

  void wake() override;
  void frame(float delta) override;

  // This screen's track: the clip it plays and the name that tells it from other tracks.
  std::string background;
  std::string name;
};

} // namespace zelvane
