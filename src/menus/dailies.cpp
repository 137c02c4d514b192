#include "menus/dailies.hpp"

#include "catalogue/pack_list.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"

namespace zelvane::menus {

std::string daily_text(std::string_view remains) {
  if (remains == "1" || remains == "2") {
    return "OPEN (AD)";
  }
  return "OPEN (" + std::string(remains) + "/3)";
}

void show_dailies(Screen& screen, std::string_view remains) {
  screen.get("daily-text").set_text(daily_text(remains));
  const int left = catalogue::parse_invariant_int(remains).value_or(0);
  // The slots go from the first: with one pack left only the third stays.
  for (int slot = 1; slot <= 3; ++slot) {
    if (left <= 3 - slot) {
      screen.get("daily" + std::to_string(slot)).hide();
    }
  }
}

} // namespace zelvane::menus
