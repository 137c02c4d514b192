#pragma once

#include "platform/engine/controller_type.hpp"

namespace zelvane {
class Element;
}

namespace zelvane::local {

// Dresses Lbooster for the pack under COLL before its reveal: the built-in pack pictures and
// their scale, the flame look, and the draw that decides whether the earnings will offer the
// doubling.
class LInisializeBooster final : public Controller {
public:
  static void describe(ControllerTable<LInisializeBooster>& table);

  void start() override;

  // The sound of the pack opening.
  Element* opensound = nullptr;
};

} // namespace zelvane::local
