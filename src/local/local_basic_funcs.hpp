#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>

namespace zelvane {
class Element;
}

namespace zelvane::local {

// The local pack opening, on every local screen that opens packs (the pack buttons of Lmenu,
// the open-again controls of Lbooster): it hands the chosen pack to the local draws and, when a
// pack was drawn, loads Lbooster, whose reveal reads what the draw stored. It also doubles a
// revealed pack's earnings against a rewarded advertisement.
class LocalBasicFuncs final : public Controller {
public:
  static void describe(ControllerTable<LocalBasicFuncs>& table);

  void start() override;

  // "001" to "007" a regular pack, "901" to "905" a special pack, "" the pack under COLL again,
  // "999" nothing (but it is stored under COLL).
  void OpenBoosterScene(const std::string& coll);
  // The special pack the reveal kept under realcoll, again.
  void ReOpenBoosterBySpecial();
  Task<> ShowRewardedADS(int forwhat);
  Task<> DoubleTheEarn();

  // The click played after every opening attempt.
  Element* buttonsound = nullptr;

private:
  bool double_earnings();

  // A screen shows one pack's earnings: they are doubled once, however often the control is
  // pressed before the advertisement closes it.
  bool m_doubled = false;
};

} // namespace zelvane::local
