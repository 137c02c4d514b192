#pragma once

#include <string>
#include <string_view>

namespace zelvane {
class Screen;
}

namespace zelvane::menus {

// The daily area's label for the daily packs left: "OPEN (3/3)", "OPEN (0/3)", and
// "OPEN (AD)" when the next one is paid for with an advertisement (1 or 2 left).
std::string daily_text(std::string_view remains);

// Shows the label in `daily-text` and hides as many slots as packs are gone, from `daily1`
// on, so that exactly as many as are left stay visible (the last ones).
void show_dailies(Screen& screen, std::string_view remains);

} // namespace zelvane::menus
