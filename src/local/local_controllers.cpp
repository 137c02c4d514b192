/*
 * Maps nine string names to the controller classes of the local game by adding each type to the
 * registry it is given. A single call covers all of them, and the order of the additions carries
 * no data from one to the next. The class and its name are paired here alone, so a renamed class
 * can keep its registered name.
 */
#include "local/local_controllers.hpp"

#include "local/init_lmenu.hpp"
#include "local/l_inisialize_booster.hpp"
#include "local/linit_inv.hpp"
#include "local/local_backup_panel.hpp"
#include "local/local_basic_funcs.hpp"
#include "local/local_next_card.hpp"
#include "local/local_odds.hpp"
#include "local/lprofile_int.hpp"
#include "local/message_box_panel.hpp"
#include "platform/engine/controller_registry.hpp"

namespace zelvane {

void register_local_controllers(ControllerRegistry& registry) {
  registry.add<local::LocalBasicFuncs>("LocalBasicFuncs");
  registry.add<local::LocalNextCard>("LocalNextCard");
  registry.add<local::LocalOdds>("LocalOdds");
  registry.add<local::InitLmenu>("InitLmenu");
  registry.add<local::LInisializeBooster>("LInisializeBooster");
  registry.add<local::LprofileInt>("LprofileInt");
  registry.add<local::LinitInv>("LinitInv");
  registry.add<local::MessageBoxPanel>("MessageBoxPanel");
  registry.add<local::LocalBackupPanel>("LocalBackupPanel");
}

} // namespace zelvane
