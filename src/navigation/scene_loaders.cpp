/*
 * Changes screens directly from button operations, without the delay or animation that fadegoto
 * adds.
 */
#include "navigation/scene_loaders.hpp"

#include "platform/engine/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane {

void gotoscene::describe(ControllerTable<gotoscene>& table) {
  table.operation("gotomenu", &gotoscene::gotomenu).operation("gotomenu11", &gotoscene::gotomenu11);
}

void gotoscene::gotomenu(bool IsDaily) {
  if (IsDaily) {
    // Stored before the load, so the request is in place when the next screen starts. Without the
    // flag, an earlier value is left as it is.
    engine().preferences().set_text(keys::k_g_goto, "Profile");
  }
  engine().load_screen("menu");
}

void gotoscene::gotomenu11(bool /*IsDaily*/) { engine().load_screen("welcome"); }

void GoToSceneGENERAL::describe(ControllerTable<GoToSceneGENERAL>& table) {
  table.screen_operation("GOTO", &GoToSceneGENERAL::GOTO);
}

void GoToSceneGENERAL::GOTO(const std::string& name) { engine().load_screen(name); }

} // namespace zelvane
