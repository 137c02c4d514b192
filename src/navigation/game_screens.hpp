#pragma once

namespace zelvane {

class ControllerRegistry;

// Every screen the game loads by name, one layout each (the main page and the booster under
// two names). A layout whose "go to" names any other fails when it loads.
void add_game_screens(ControllerRegistry& registry);

} // namespace zelvane
