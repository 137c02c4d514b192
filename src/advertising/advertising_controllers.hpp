#pragma once

namespace zelvane {

class ControllerRegistry;

// `admanager` and `sdk`.
void register_advertising_controllers(ControllerRegistry& registry);

} // namespace zelvane
