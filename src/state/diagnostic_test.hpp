#pragma once

#include "platform/engine/controller.hpp"

namespace zelvane::state {

// A diagnostic with no effect on the game: it says "hello" when its screen starts, then lists
// the skinned meshes below its element with their blend shapes.
class Test final : public Controller {
public:
  void start() override;
};

} // namespace zelvane::state
