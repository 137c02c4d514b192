#pragma once

namespace zelvane {
class Screen;
}

// The local screens ask the screen's advertising controller for rewarded advertisements. A
// screen without one still opens packs and doubles earnings; it only logs that no
// advertisement was asked for.
namespace zelvane::local {

void load_rewarded_ad(Screen& screen);
void show_rewarded_ad(Screen& screen);

} // namespace zelvane::local
