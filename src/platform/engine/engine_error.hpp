#pragma once

#include <stdexcept>

namespace zelvane {

// A fault in how the engine is used: a layout naming a missing controller, operation, field or
// element, an unknown screen, a press on a control that cannot be pressed, an argument that does
// not fit an operation. Faults inside the game's own controllers are logged instead.
class EngineError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace zelvane
