#pragma once

namespace zelvane {

class ControllerRegistry;

// The controllers of the start screen, the accounts, the probe and the backend console.
void register_backend_controllers(ControllerRegistry& registry);

} // namespace zelvane
