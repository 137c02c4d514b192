/*
 * Registers the navigation controllers under text names and then adds the list of screens to the
 * same registry. The names are plain strings, so renaming a class does not change the name it is
 * registered under.
 */
#include "navigation/navigation_controllers.hpp"

#include "navigation/fadegoto.hpp"
#include "navigation/game_screens.hpp"
#include "navigation/poly_wobbler.hpp"
#include "navigation/scene_loaders.hpp"
#include "navigation/speen.hpp"
#include "navigation/swapdetection.hpp"
#include "navigation/tutorial.hpp"
#include "platform/engine/controller_registry.hpp"

namespace zelvane {

void register_navigation_controllers(ControllerRegistry& registry) {
  registry.add<swapdetection>("swapdetection");
  registry.add<fadegoto>("fadegoto");
  registry.add<gotoscene>("gotoscene");
  registry.add<GoToSceneGENERAL>("GoToSceneGENERAL");
  registry.add<Speen>("Speen");
  registry.add<PolyWobbler>("PolyWobbler");
  registry.add<InitTutorial>("InitTutorial");
  add_game_screens(registry);
}

} // namespace zelvane
