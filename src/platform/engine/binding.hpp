#pragma once

#include "platform/engine/controller_type.hpp"

#include <optional>
#include <string>

namespace zelvane {

class Controller;

// A layout's connection from a control (or an input field) to a public operation of one
// controller on the screen, with the argument the layout passes.
struct Binding {
  Controller* target = nullptr;
  const Operation* operation = nullptr;
  // The layout's argument, converted for the operation; none means "the typed text" on input
  // fields and no argument elsewhere.
  std::optional<OperationArgument> argument;
};

} // namespace zelvane
