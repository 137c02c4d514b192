/*
 * Registers the two pack info controllers and the odds panel's controller with the registry passed
 * in, each under a string that matches its class name.
 */
#include "catalogue/parts/catalogue_controllers.hpp"

#include "catalogue/parts/odds_panel.hpp"
#include "catalogue/parts/pack_info_controllers.hpp"
#include "platform/engine/controller_registry.hpp"

namespace zelvane {

void register_catalogue_controllers(ControllerRegistry& registry) {
  registry.add<catalogue::boosterinfocontroller>("boosterinfocontroller");
  registry.add<catalogue::specialboosterinfocontroller>("specialboosterinfocontroller");
  registry.add<catalogue::PackOddsPanel>("PackOddsPanel");
}

} // namespace zelvane
