#pragma once

#include "catalogue/parts/experience_bar.hpp"
#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>

namespace zelvane::local {

// The local menu Lmenu: it switches the game to local play, creates the local player on first
// run, shows money, level and experience, points at special packs that are ready and tells
// the daily packs left today.
class InitLmenu final : public Controller {
public:
  static void describe(ControllerTable<InitLmenu>& table);

  void start() override;

  // Bound to the controls of features that need the server.
  void LogAnError(const std::string& message);
  Task<> LoadXPbar();
  // The level text alone, without the bar's animation.
  void LoadXPbarTemp();

  // The money shown, as read at start.
  float money = 0.0F;

private:
  void show_daily_packs_left();
  // Each pack tile tells how much of its collection the player holds.
  void show_completions();
};

// The experience bar of the local menu, filled by LoadXPbar.
extern const catalogue::ExperienceBarVariant k_InitLmenu_bar;

} // namespace zelvane::local
