#include "navigation/game_screens.hpp"

#include "platform/engine/controller_registry.hpp"

namespace zelvane {

void add_game_screens(ControllerRegistry& registry) {
  registry.add_screens({
      // The start, accounts and the connection.
      "welcome",
      "login",
      "signup",
      "setup",
      // The backend test console, reached from `setup`.
      "cloudconsole",
      // Online: the main page (two names), its neighbours and the reveal.
      "menu1.1",
      "menu",
      "profile",
      "inv",
      "leaderboard",
      "oldbooster",
      "booster",
      // Local play.
      "Lmenu",
      "Lbooster",
      "Lprofile",
      "Linv",
      // Both modes: the last openings and their luck.
      "history",
  });
}

} // namespace zelvane
