#pragma once

#include "platform/engine/controller_type.hpp"

#include <string>

namespace zelvane {

// Plain screen changes, at once, with no animation.
class gotoscene final : public Controller {
public:
  static void describe(ControllerTable<gotoscene>& table);

  // Loads `menu`; from a daily pack (`IsDaily`) it first asks the main page to open on the
  // profile (`G:goto`).
  void gotomenu(bool IsDaily);
  // Loads `welcome`; the flag is the same as gotomenu's and has no use here.
  void gotomenu11(bool IsDaily);
};

class GoToSceneGENERAL final : public Controller {
public:
  static void describe(ControllerTable<GoToSceneGENERAL>& table);

  void GOTO(const std::string& name);
};

} // namespace zelvane
