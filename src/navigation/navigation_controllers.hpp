#pragma once

namespace zelvane {

class ControllerRegistry;

// `swapdetection`, `fadegoto`, `gotoscene`, `GoToSceneGENERAL`, `Speen`, `PolyWobbler` and
// `InitTutorial`, with the game's screens their go-to operations may name.
void register_navigation_controllers(ControllerRegistry& registry);

} // namespace zelvane
