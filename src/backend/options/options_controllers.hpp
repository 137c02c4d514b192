/*
 * Declares the single call that adds the options controllers to a registry.
 */
#pragma once

namespace zelvane {

class ControllerRegistry;

void register_options_controllers(ControllerRegistry& registry);

} // namespace zelvane
