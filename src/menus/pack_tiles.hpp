#pragma once

#include <string>
#include <string_view>

namespace zelvane {
class Element;
class Screen;
namespace catalogue {
class PackImageCache;
}
} // namespace zelvane

// The pack tiles of the main page, one per pack of the cached pack list.
namespace zelvane::menus {

// The templates and the parent the tiles are made from and under.
struct TileTemplates {
  std::string unlocked;
  std::string locked;
  Element* parent = nullptr;
};

// Builds the tiles of `stockcache` in its order under `templates.parent`, each below the one
// before: unlocked from `level` up, locked (with "UNLOCK AT ...") above it. Records whose id
// holds '-' get none; a record without a whole unlock level gets none either, with an error in
// the log, since no level could be compared with it. Returns how many tiles were made.
int build_pack_tiles(Screen& screen, const catalogue::PackImageCache& cache,
                     const TileTemplates& templates, std::string_view stockcache, int level);

// Takes the tiles out of `parent`, for building them again.
void remove_pack_tiles(Screen& screen, Element& parent);

// The pages of the list hang from its top edge: they are moved to it after its height changed.
void pin_pages_to_top(Element& flexing);

// Fits the list container to the tiles: the heights (plus 5 each) of the active elements named
// `boostercontainer`, `lockedbooster` or `booster`, plus 380 for the daily area above them.
// The list's pages hang from its top edge, so they are moved to it.
void fit_pack_list(Screen& screen, Element& flexing);

} // namespace zelvane::menus
