#pragma once

#include "app/game_additions.hpp"
#include "app/options.hpp"

#include <iosfwd>

namespace zelvane {

// The screen the game opens on.
inline constexpr const char* k_first_screen = "welcome";

// Runs the game in its window, at the display's pace and in real time, until the player closes
// it. Without a display it says so, and how to run headless instead, and returns 1.
int run_windowed(const Options& options, const GameAdditions& additions, std::ostream& err);

} // namespace zelvane
