/*
 * Registers the controllers of the options folder under fixed texts. The texts are separate from
 * the class names, so renaming a class leaves its registered name as it was. The last two types
 * share one header, server_update_controls.hpp.
 */
#include "backend/options/options_controllers.hpp"

#include "backend/options/all_content_controller.hpp"
#include "backend/options/audio_manager.hpp"
#include "backend/options/server_update_controls.hpp"
#include "platform/engine/controller_registry.hpp"

namespace zelvane {

void register_options_controllers(ControllerRegistry& registry) {
  registry.add<AllContentController>("AllContentController");
  registry.add<AudioManager>("AudioManager");
  registry.add<NewServerManager>("NewServerManager");
  registry.add<ResetScrollPosition>("ResetScrollPosition");
}

} // namespace zelvane
