#include "menus/menus_controllers.hpp"

#include "menus/initialize_main_page.hpp"
#include "menus/scroll_list.hpp"
#include "platform/engine/controller_registry.hpp"

namespace zelvane {

void register_menus_controllers(ControllerRegistry& registry) {
  registry.add<InitializeMainPage>("InitializeMainPage");
  registry.add<menus::ScrollList>("ScrollList");
}

} // namespace zelvane
