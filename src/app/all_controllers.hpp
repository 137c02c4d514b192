#pragma once

namespace zelvane {

class ControllerRegistry;

// Every controller class of the game, each subsystem's through its own register function,
// and the names of the game's screens.
void register_all_controllers(ControllerRegistry& registry);

} // namespace zelvane
