#pragma once

namespace zelvane {

class ControllerRegistry;

// boosterinfocontroller and specialboosterinfocontroller.
void register_catalogue_controllers(ControllerRegistry& registry);

} // namespace zelvane
