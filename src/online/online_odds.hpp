#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>

namespace zelvane::online {

// The odds control of a pack tile on the main page and the specials page: it asks the backend
// for the odds it draws with (`odds.php`, at the player's stars) and shows them in the odds
// panel, so that what the player reads is what the backend draws. The tile's pack is the text
// of its `booster_number` label, beside the control; the daily strip has a control of its own.
class OnlineOdds final : public Controller {
public:
  static void describe(ControllerTable<OnlineOdds>& table);

  Task<> OpenOdds();
  Task<> OpenDailyOdds();

private:
  std::string tile_pack() const;
  Task<> open_odds_of(std::string pack_id);

  // One request at a time: a second tap while the odds are on their way asks for nothing.
  bool m_asking = false;
};

} // namespace zelvane::online
