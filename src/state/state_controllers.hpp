#pragma once

namespace zelvane {

class ControllerRegistry;

// PlayerDatabase, PlayerDatabaseManager and Test.
void register_state_controllers(ControllerRegistry& registry);

} // namespace zelvane
