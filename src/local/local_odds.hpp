#pragma once

#include "platform/engine/controller_type.hpp"

#include <string_view>

namespace zelvane::local {

// The odds control of the local menu's pack tiles: the odds panel with the figures of the
// tables the local game draws from, at the stars it draws at.
class LocalOdds final : public Controller {
public:
  static void describe(ControllerTable<LocalOdds>& table);

  // A regular, special or the daily pack's id; any other has no odds to show.
  void OpenOdds(std::string_view pack_id);
};

} // namespace zelvane::local
