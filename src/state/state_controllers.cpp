/*
 * Ties controller classes to the text names the registry knows them by, so a layout naming one
 * depends on the exact spelling here.
 */
#include "state/state_controllers.hpp"

#include "platform/engine/controller_registry.hpp"
#include "state/diagnostic_test.hpp"
#include "state/player_database.hpp"

namespace zelvane {

void register_state_controllers(ControllerRegistry& registry) {
  registry.add<state::PlayerDatabase>("PlayerDatabase");
  registry.add<state::PlayerDatabaseManager>("PlayerDatabaseManager");
  registry.add<state::Test>("Test");
}

} // namespace zelvane
