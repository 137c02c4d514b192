/*
 * Enters the controllers of the online opening in the registry it is given, each under a name.
 */
#include "online/online_controllers.hpp"

#include "online/basic_funcs.hpp"
#include "online/inizialize_booster.hpp"
#include "online/island_controller.hpp"
#include "online/launch_anim.hpp"
#include "online/next_card.hpp"
#include "online/online_odds.hpp"
#include "platform/engine/controller_registry.hpp"

namespace zelvane {

// Each string repeats its class name exactly, including the small first letter of
// updateController. Nothing ties the two together, so a renamed class keeps its old string.
void register_online_controllers(ControllerRegistry& registry) {
  registry.add<online::BasicFuncs>("BasicFuncs");
  registry.add<online::InizializeBooster>("InizializeBooster");
  registry.add<online::IslandController>("IslandController");
  registry.add<online::updateController>("updateController");
  registry.add<online::LaunchAnim>("LaunchAnim");
  registry.add<online::NextCard>("NextCard");
  registry.add<online::OnlineOdds>("OnlineOdds");
}

} // namespace zelvane
