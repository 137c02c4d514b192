/*
 * Enters eight controller classes in the registry, each under a string equal to its class name.
 * The string is written apart from the type, so renaming a class leaves its registered name as it
 * was, and a new controller needs a line of its own here.
 */
#include "backend/backend_controllers.hpp"

#include "backend/cloud_console_manager.hpp"
#include "backend/connection_setup.hpp"
#include "backend/init_guest_mode.hpp"
#include "backend/init_login.hpp"
#include "backend/init_welcome.hpp"
#include "backend/next_creation.hpp"
#include "backend/push_listener.hpp"
#include "backend/server_state.hpp"
#include "platform/engine/controller_registry.hpp"

namespace zelvane {

void register_backend_controllers(ControllerRegistry& registry) {
  registry.add<backend::InitWelcome>("InitWelcome");
  registry.add<backend::InitGuestMode>("InitGuestMode");
  registry.add<backend::InitLogin>("InitLogin");
  registry.add<backend::nextcreation>("nextcreation");
  registry.add<backend::serverstate>("serverstate");
  registry.add<backend::ConnectionSetup>("ConnectionSetup");
  registry.add<backend::CloudConsoleManager>("CloudConsoleManager");
  registry.add<backend::PushListener>("PushListener");
}

} // namespace zelvane
