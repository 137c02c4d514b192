#pragma once

#include "platform/engine/controller_type.hpp"

namespace zelvane {
class Element;
}

namespace zelvane::online {

// Dresses the online booster screen for the pack under COLL: the two halves of its picture
// from the pack picture cache, their size from its pack-list record, the flame look, and the
// draw that decides whether the earnings will offer the doubling.
class InizializeBooster final : public Controller {
public:
  static void describe(ControllerTable<InizializeBooster>& table);

  void start() override;

  // Played when the screen starts.
  Element* vrellsound = nullptr;

private:
  // The steps after the flame look; a missing picture or record ends them there, and the
  // pack keeps the screen's own size.
  bool dress_pack();
};

} // namespace zelvane::online
