#pragma once

#include "advertising/daily_pack_grant.hpp"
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
// revealed pack's earnings against a rewarded advertisement, and opens the daily packs: the
// first of the day at once, the second and third once a rewarded advertisement was watched.
class LocalBasicFuncs final : public Controller, public DailyPackGrant {
public:
  static void describe(ControllerTable<LocalBasicFuncs>& table);

  void start() override;

  // "001" to "007" a regular pack, "901" to "905" a special pack, "" the pack under COLL again,
  // "999" a daily pack.
  void OpenBoosterScene(const std::string& coll);
  // The special pack the reveal kept under realcoll, again.
  void ReOpenBoosterBySpecial();
  Task<> ShowRewardedADS(int forwhat);
  Task<> DoubleTheEarn();
  // The daily pack a watched advertisement paid for.
  void grant_daily_pack() override;

  // The click played after every opening attempt.
  Element* buttonsound = nullptr;

private:
  bool double_earnings();
  void open_daily_pack();

  // A screen shows one pack's earnings: they are doubled once, however often the control is
  // pressed before the advertisement closes it.
  bool m_doubled = false;
};

} // namespace zelvane::local
