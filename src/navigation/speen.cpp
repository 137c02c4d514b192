#include "navigation/speen.hpp"

#include "platform/engine/element.hpp"

namespace zelvane {

void Speen::describe(ControllerTable<Speen>& table) { table.field("speed", &Speen::speed); }

void Speen::frame(float delta) {
  auto rotation = element().rotation();
  rotation.z += speed * delta * 100.0F;
  element().set_rotation(rotation);
}

} // namespace zelvane
