/*
 * Declares the call that adds the menu controllers to a registry.
 */
#pragma once

namespace zelvane {

class ControllerRegistry;

void register_menus_controllers(ControllerRegistry& registry);

} // namespace zelvane
