#include "navigation/speen.hpp"

#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"

namespace zelvane {

void Speen::describe(ControllerTable<Speen>& table) { table.field("speed", &Speen::speed); }

void Speen::frame(float delta) {
  // Turning is all it does: under reduced motion the element keeps its angle.
  if (engine().motion() == Motion::reduced) {
    return;
  }
  auto rotation = element().rotation();
  rotation.z += speed * delta * 100.0F;
  element().set_rotation(rotation);
}

} // namespace zelvane
