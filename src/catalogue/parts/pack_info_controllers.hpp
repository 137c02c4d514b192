#pragma once

#include "platform/engine/controller_type.hpp"

#include <string_view>

namespace zelvane::catalogue {

// The information panel of a regular collection (`complete-bi`), opened from its pack tile.
class boosterinfocontroller final : public Controller {
public:
  static void describe(ControllerTable<boosterinfocontroller>& table);

  void OpenBoosterInfo(std::string_view boostercoll);
  void CloseBoosterInfo();
};

// The information panel of a special pack (`complete-sbi`), opened from its tile on the
// specials page.
class specialboosterinfocontroller final : public Controller {
public:
  static void describe(ControllerTable<specialboosterinfocontroller>& table);

  void OpenSBoosterInfo(std::string_view boostercoll);
  void CloseSBoosterInfo();
};

} // namespace zelvane::catalogue
