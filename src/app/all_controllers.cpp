/*
 * Gathers the controller classes of the subsystems into the one registry it is given, by calling
 * their register functions in turn. `GameSetup` runs it once for each game it sets up, before it
 * adds the classes of a program built on the game.
 */
#include "app/all_controllers.hpp"

#include "advertising/advertising_controllers.hpp"
#include "backend/backend_controllers.hpp"
#include "backend/options/options_controllers.hpp"
#include "catalogue/parts/catalogue_controllers.hpp"
#include "local/local_controllers.hpp"
#include "menus/menus_controllers.hpp"
#include "navigation/navigation_controllers.hpp"
#include "online/online_controllers.hpp"
#include "state/state_controllers.hpp"

namespace zelvane {

void register_all_controllers(ControllerRegistry& registry) {
  register_advertising_controllers(registry);
  register_navigation_controllers(registry);
  register_state_controllers(registry);
  register_catalogue_controllers(registry);
  register_local_controllers(registry);
  register_online_controllers(registry);
  register_backend_controllers(registry);
  register_menus_controllers(registry);
  register_options_controllers(registry);
}

} // namespace zelvane
