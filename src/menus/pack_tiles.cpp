/*
 * Builds, removes and measures the pack tiles of a scrolling list. build_pack_tiles walks the
 * cached pack list and stacks one tile per usable record downwards, each LoadPack call returning
 * the height by which the next tile moves down. fit_pack_list then sizes the container from the
 * active elements on the screen, so it has to run after tiles are built or removed.
 */
#include "menus/pack_tiles.hpp"

#include "catalogue/pack_list.hpp"
#include "menus/cached_pack_picture.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"

#include <array>

namespace zelvane::menus {

namespace {

// Used both for stacking and for fitting, so that the container's height keeps step with the
// tiles.
constexpr float k_tile_gap = 5.0F;
constexpr float k_daily_area = 380.0F;
constexpr Vec3 k_list_position{0.0F, -8468.85F, 0.0F};

void set_text_if_there(Element& within, std::string_view path, const std::string& text) {
  if (auto* element = within.find(path)) {
    element->set_text(text);
  }
}

// Builds one tile with its top edge `top` below the top of the tiles' parent; returns the
// height it takes with the gap below it.
float LoadPack(Screen& screen, const catalogue::PackImageCache& cache,
               const TileTemplates& templates, const catalogue::PackRecord& record, int unlocklevel,
               float LocalScale_X, int level, float top) {
  const bool unlocked = level >= unlocklevel;
  auto& tile =
      screen.instantiate(unlocked ? templates.unlocked : templates.locked, *templates.parent);
  // The position is that of the tile's centre, hence the half height. With tiles 100 high, the
  // first sits at -50 and returns 105, which puts the second at -155.
  tile.set_position({0.0F, -top - tile.size().y / 2.0F, 0.0F});
  if (!unlocked) {
    set_text_if_there(tile, "boostercontainer/barriere/locktext",
                      "UNLOCK AT <color=#faff>LEVEL " + std::to_string(unlocklevel) + "</color>");
  }
  const std::string name(record.name());
  if (auto* container = tile.find("boostercontainer")) {
    // The pack number is written only where the template also has a name text.
    if (container->find("textcontainer/booster_text") != nullptr) {
      set_text_if_there(*container, "textcontainer/booster_text", name);
      set_text_if_there(*container, "booster_number", std::string(record.id()));
    }
    set_text_if_there(*container, "Button/bao-text", std::string(record.price_text()));
    UpdateImageFromUrl(cache, tile, record.id(), LocalScale_X);
  }
  log().debug("pack added name:" + name);
  return tile.size().y + k_tile_gap;
}

} // namespace

// Returns the number of tiles built. Skipped records neither count nor move top, so they leave no
// hole in the stack.
int build_pack_tiles(Screen& screen, const catalogue::PackImageCache& cache,
                     const TileTemplates& templates, std::string_view stockcache, int level) {
  int built = 0;
  float top = 0.0F;
  for (const auto& record : catalogue::parse_pack_list(stockcache)) {
    if (!record.is_pack_tile()) {
      continue;
    }
    const auto unlock_level = record.unlock_level();
    if (!unlock_level) {
      log().error("pack " + std::string(record.id()) + " has no unlock level; no tile");
      continue;
    }
    top += LoadPack(screen, cache, templates, record, *unlock_level,
                    record.tile_scale().value_or(1.0F), level, top);
    ++built;
  }
  return built;
}

void remove_pack_tiles(Screen& screen, Element& parent) {
  for (const auto& tile : parent.children()) {
    // Inactive at once, so that the list is fitted without them before they are gone.
    tile->set_active(false);
    screen.destroy(*tile);
  }
}

void pin_pages_to_top(Element& flexing) {
  for (const auto& page : flexing.children()) {
    page->set_position({page->position().x, flexing.size().y / 2.0F, page->position().z});
  }
}

// Only elements active in the tree count. Two active tiles 400 high give 2 * 405 + 380 = 1190.
void fit_pack_list(Screen& screen, Element& flexing) {
  float height = 0.0F;
  for (const auto* name : std::array{"boostercontainer", "lockedbooster", "booster"}) {
    for (const auto* element : screen.find_all(name)) {
      if (element->active_in_tree()) {
        height += element->size().y + k_tile_gap;
      }
    }
  }
  height += k_daily_area;
  flexing.set_size({flexing.size().x, height});
  flexing.set_position(k_list_position);
  // Must follow set_size, because the pages are placed at half of the container's new height.
  pin_pages_to_top(flexing);
}

} // namespace zelvane::menus
