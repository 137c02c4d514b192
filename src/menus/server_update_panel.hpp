#pragma once

#include <string_view>

namespace zelvane {
class Screen;
class PreferenceStore;
namespace catalogue {
class PackImageCache;
}
} // namespace zelvane

namespace zelvane::menus {

// Whether the panel that lists the special packs granted by a server update is due: only for
// tokens that hold '|' (the accounts the update moved), and once per installation.
bool server_update_due(const PreferenceStore& preferences, std::string_view token);

// Opens the panel: marks it read, shows "x" and each granted count of `G:OPENED` (stored as a
// negative count) beside the pictures of the special packs "901" to "905", at the top of its
// list. Nothing opens when `G:OPENED` is not five whole numbers.
void open_server_update(Screen& screen, PreferenceStore& preferences,
                        const catalogue::PackImageCache& cache);

} // namespace zelvane::menus
