#pragma once

namespace zelvane {

class ControllerRegistry;

// `swapdetection`, `fadegoto`, `gotoscene`, `GoToSceneGENERAL`, `Speen`, `PolyWobbler` and
// `InitTutorial`.
void register_navigation_controllers(ControllerRegistry& registry);

} // namespace zelvane
