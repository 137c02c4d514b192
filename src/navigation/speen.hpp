#pragma once

#include "platform/engine/controller_type.hpp"

namespace zelvane {

// Turns its element about the axis facing the player, `speed` × 100 degrees a second of game
// time (light rays, spinners).
class Speen final : public Controller {
public:
  static void describe(ControllerTable<Speen>& table);

  void frame(float delta) override;

  float speed = 1.0F;
};

} // namespace zelvane
