/*
 * Adds the two advertising controller types to the registry, each under the name it is registered
 * by.
 */
#include "advertising/advertising_controllers.hpp"

#include "advertising/admanager.hpp"
#include "advertising/sdk.hpp"
#include "platform/engine/controller_registry.hpp"

namespace zelvane {

void register_advertising_controllers(ControllerRegistry& registry) {
  registry.add<admanager>("admanager");
  registry.add<sdk>("sdk");
}

} // namespace zelvane
