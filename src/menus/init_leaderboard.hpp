#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>

namespace zelvane::menus {

struct Leaderboard;

// The leaderboard screen: one row per ranked player, by money or by level, and the player's
// own row with its rank. The screen's mode controls call LoadAMode; starting the screen loads
// nothing.
class InitLeaderboard final : public Controller {
public:
  static void describe(ControllerTable<InitLeaderboard>& table);

  void LoadAMode(const std::string& mode);
  // The cloud request, which LoadAMode starts, and the web one with the same answer.
  Task<> FS_GetLeadData(std::string mode);
  Task<> GetLeadData(std::string mode);

  // The template of one row; its name begins with "player".
  std::string row;
  // The list's height, from the last answer.
  float flexib = 0.0F;

private:
  void show(const std::string& body, const std::string& mode);
  void show_rows(const Leaderboard& board, const std::string& mode);
};

} // namespace zelvane::menus
