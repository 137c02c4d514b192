#pragma once

namespace zelvane {

class ControllerRegistry;

// Every controller class of the game, each subsystem's through its own register function.
void register_all_controllers(ControllerRegistry& registry);

} // namespace zelvane
