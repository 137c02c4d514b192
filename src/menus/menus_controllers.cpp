/*
 * Ties the menu controllers to the names they are registered under. Each name is the class name
 * without its namespace, although all but InitializeMainPage live in zelvane::menus; a new menu
 * controller needs its own line here.
 */
#include "menus/menus_controllers.hpp"

#include "menus/history_page.hpp"
#include "menus/init_inv.hpp"
#include "menus/init_leaderboard.hpp"
#include "menus/initialize_main_page.hpp"
#include "menus/profile_init.hpp"
#include "menus/scroll_list.hpp"
#include "menus/tile_completion.hpp"
#include "platform/engine/controller_registry.hpp"

namespace zelvane {

void register_menus_controllers(ControllerRegistry& registry) {
  registry.add<InitializeMainPage>("InitializeMainPage");
  registry.add<menus::ScrollList>("ScrollList");
  registry.add<menus::InitInv>("InitInv");
  registry.add<menus::InitLeaderboard>("InitLeaderboard");
  registry.add<menus::ProfileInit>("ProfileInit");
  registry.add<menus::HistoryPage>("HistoryPage");
  registry.add<menus::TileCompletion>("TileCompletion");
}

} // namespace zelvane
