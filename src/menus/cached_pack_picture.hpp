#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvane {
class Element;
namespace catalogue {
class PackImageCache;
}
} // namespace zelvane

// The pack pictures the boot keeps in the data folder, shown on the main page's elements.
namespace zelvane::menus {

// The address an element shows for the cache file of `filename` ("file://" and the file's
// path), or nothing, with the log lines the page writes, when there is no file or it is not a
// picture.
std::optional<std::string> load_cached_picture(const catalogue::PackImageCache& cache,
                                               std::string_view filename);

// Shows the cache file of `number` on the tile's `boostercontainer/boosterimg`, scaled to
// (scale_x, 1, 1); a missing file or element leaves the tile as the layout made it.
void UpdateImageFromUrl(const catalogue::PackImageCache& cache, Element& item,
                        std::string_view number, float LocalScale_X);

// The same on `item` itself, as the server-update panel shows its rewards.
void UpdateImageFromUrlQuickly(const catalogue::PackImageCache& cache, Element& item,
                               std::string_view number, float LocalScale_X);

} // namespace zelvane::menus
