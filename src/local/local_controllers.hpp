#pragma once

namespace zelvane {

class ControllerRegistry;

// The controllers of the local game's screens: LocalBasicFuncs, LocalNextCard, InitLmenu,
// LInisializeBooster, LprofileInt, LinitInv, and the shared message box's MessageBoxPanel.
void register_local_controllers(ControllerRegistry& registry);

} // namespace zelvane
