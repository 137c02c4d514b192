#pragma once

namespace zelvane {

class ControllerRegistry;

// The controllers of the online pack opening: the booster screen, the reveal, the purchase
// and the specials and upgrade pages.
void register_online_controllers(ControllerRegistry& registry);

} // namespace zelvane
