#pragma once

#include <string_view>

namespace zelvane::online {

// How a refused or failed opening or upgrade is shown: the message box with its words, the
// menu's transition back from the purchase and the error sound; some also end the flame
// opening or the loading spinner of their tile.
struct Failure {
  std::string_view title;
  std::string_view body;
  bool resets_flame;
  bool clears_spinner;
};

namespace failures {
inline constexpr Failure k_money{"MONEY ERROR", "You do not have enough money to buy that.", true,
                                 true};
inline constexpr Failure k_level{"LEVEL ERROR", "You can't open it.", true, true};
inline constexpr Failure k_daily{"Come Back Toworrow..", "You have opened the 3 DB.", false, true};
inline constexpr Failure k_daily_web{"Come Back Toworrow..", "You have opened the 3 DB.", false,
                                     false};
inline constexpr Failure k_upgrade_money{"MONEY ERROR", "You do not have enough money to buy that.",
                                         true, false};
inline constexpr Failure k_upgrade_max{"UPGRADE ERROR", "You already have 6 stars !", false, false};
// An answer that is neither a refusal nor a pack: the player is brought back from the
// purchase as after a refusal, and the keys of the pack before stay as they were.
inline constexpr Failure k_unreadable{"SERVER ERROR", "The server's answer could not be read.",
                                      true, true};
} // namespace failures

} // namespace zelvane::online
