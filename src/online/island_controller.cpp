/*
 * Switches one screen between its main, upgrade and specials pages by showing and hiding panels
 * and resizing the shared list. Everything goes through changeTo, which lights the tab and calls
 * the page's show method. The specials tiles are built from the cached pack list, and General_I
 * both numbers them and tells whether they exist yet. Panels have to be switched before the list
 * is measured, because only active tiles count. updateController shows a version notice once and
 * can send the player on to the specials page.
 */
#include "online/island_controller.hpp"

#include "catalogue/pack_list.hpp"
#include "catalogue/pack_tables.hpp"
#include "catalogue/parts/pack_image_cache.hpp"
#include "local/screen_parts.hpp"
#include "local/special_packs_ready.hpp"
#include "menus/cached_pack_picture.hpp"
#include "menus/pack_tiles.hpp"
#include "navigation/tutorial.hpp"
#include "online/upgrade_lists.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <algorithm>

namespace zelvane::online {

namespace {

// The page numbers follow the order of the tabs from 1, and light_tab relies on the specials page
// being the last.
constexpr int k_main_page = 1;
constexpr int k_upgrade_page = 2;
constexpr int k_specials_page = 3;
constexpr Vec3 k_specials_list_position{0.0F, -2500.0F, 0.0F};
constexpr float k_specials_list_height = 4248.5F;
constexpr Vec3 k_main_list_position{0.0F, -8568.85F, 0.0F};
constexpr float k_upgrade_list_margin = 170.0F;
constexpr float k_main_list_margin = 380.0F;
constexpr float k_tile_gap = 5.0F;
constexpr Colour k_lit_tab{1.0F, 0.84F, 0.3F, 1.0F};
constexpr Colour k_unlit_tab{0.82F, 0.8F, 0.95F, 1.0F};

void set_active(Element* element, bool active) {
  // Lets the page methods run on a screen where some panel fields are not set.
  if (element != nullptr) {
    element->set_active(active);
  }
}

// The height of every active element of those names, each with the gap below it.
float tiles_height(Screen& screen, std::initializer_list<std::string_view> names) {
  float height = 0.0F;
  screen.root().visit([&](Element& element) {
    // Tiles are searched by name through the whole screen, so a page left active by mistake would
    // add its tiles to the height. Two active tiles of 200 give 2 x (200 + 5) = 410.
    if (element.active_in_tree() && std::ranges::find(names, element.name()) != names.end()) {
      height += element.size().y + k_tile_gap;
    }
  });
  return height;
}

// The special tiles, never removed while the screen runs, follow each other down from the
// top of their parent.
void stack_below_siblings(Element& tile) {
  float top = 0.0F;
  // Adds up only the siblings before this tile, which gives the y of its upper edge. With tiles
  // 100 high, the third gets top = 210 and a position of -210 - 50 = -260, its middle.
  for (const auto& sibling : tile.parent()->children()) {
    if (sibling.get() == &tile) {
      break;
    }
    top += sibling->size().y + k_tile_gap;
  }
  tile.set_position({0.0F, -top - tile.size().y / 2.0F, 0.0F});
}

// The pages hang from the list's top edge, so they follow it when its height changes.
void set_height(Element* list, float height) {
  if (list != nullptr) {
    list->set_size({list->size().x, height});
    menus::pin_pages_to_top(*list);
  }
}

} // namespace

void IslandController::describe(ControllerTable<IslandController>& table) {
  table.operation("changeTo", &IslandController::changeTo)
      .field("v2", &IslandController::v2)
      .field("v3", &IslandController::v3)
      .field("v4", &IslandController::v4)
      .field("flexing", &IslandController::flexing)
      .field("clicksound", &IslandController::clicksound)
      .field("tutocall", &IslandController::tutocall)
      .field("TutoPanel", &IslandController::TutoPanel)
      .field("boostertemplate", &IslandController::boostertemplate)
      .field("contentTransform", &IslandController::contentTransform)
      .field("DailyPanel", &IslandController::DailyPanel)
      .field("tabs", &IslandController::tabs);
}

void IslandController::start() {
  // Zero means that no special tile has been made, so the first visit to the specials page loads
  // them.
  General_I = 0;
  set_active(v3, false);
}

void IslandController::changeTo(int floatingpage) {
  // The click sounds for every page number, also for one that the switch ignores.
  local::play_sound_effect(engine().preferences(), clicksound);
  switch (floatingpage) {
  case k_specials_page:
    light_tab(floatingpage);
    show_specials();
    break;
  case k_upgrade_page:
    light_tab(floatingpage);
    show_upgrades();
    break;
  case k_main_page:
    light_tab(floatingpage);
    show_main_page();
    break;
  default:
    break;
  }
}

void IslandController::light_tab(int page) const {
  if (tabs == nullptr) {
    return;
  }
  const auto& bar = tabs->children();
  // Bounded both ways: a bar with fewer children is not overrun, and children after the third keep
  // their colour. Tab index 0 stands for page 1.
  for (std::size_t tab = 0; tab < bar.size() && tab < k_specials_page; ++tab) {
    bar[tab]->set_colour(static_cast<int>(tab) + 1 == page ? k_lit_tab : k_unlit_tab);
  }
}

void IslandController::first_visit_tutorial(std::string_view code) {
  if (engine().preferences().get_text(keys::tutorial(code)) != "done") {
    if (TutoPanel != nullptr) {
      local::play_state(*TutoPanel, "arrive");
    }
    auto* tutorial = tutocall != nullptr ? tutocall->controller<InitTutorial>() : nullptr;
    if (tutorial != nullptr) {
      const int number = std::stoi(std::string(code));
      // The start takes its number from the argument, which works for codes 21 to 23 whatever
      // `code` holds. Setting `code` afterwards makes the next-slide control continue this
      // sequence and not the screen's earlier one.
      tutorial->StartTutorialByCode(number);
      tutorial->code = number;
    } else {
      log().warning("no tutorial on " + screen().name());
    }
  }
  // Outside the check on purpose of page switching: the main page is hidden on each call, also
  // when the tutorial was finished long ago. Both callers depend on this.
  set_active(v2, false);
}

void IslandController::show_specials() {
  set_active(DailyPanel, false);
  // Keeps a second visit from adding the tiles again. If a load produced no numbered tile, the
  // next visit tries once more.
  if (General_I == 0) {
    LoadPacks();
  }
  first_visit_tutorial("23");
  set_active(v3, false);
  set_active(v4, true);
  if (flexing != nullptr) {
    flexing->set_position(k_specials_list_position);
  }
  // A fixed height here, unlike the other two pages, which measure their tiles.
  set_height(flexing, k_specials_list_height);
  // Has to come after LoadPacks, because it finds the labels by the numbered names given to them
  // there.
  count_special_packs();
}

void IslandController::show_upgrades() {
  first_visit_tutorial("22");
  set_active(v4, false);
  set_active(v3, true);
  // Measured only now that the main and specials pages are hidden and the upgrade page is shown;
  // earlier, the sum would cover the wrong tiles.
  set_height(flexing, tiles_height(screen(), {"boostercontainer"}) + k_upgrade_list_margin);
  LoadStarsIn();
}

void IslandController::show_main_page() {
  set_active(DailyPanel, true);
  set_active(v2, true);
  set_active(v3, false);
  set_active(v4, false);
  // Needs the panel changes above to be done, as hidden tiles are left out of the sum.
  set_height(flexing, tiles_height(screen(), {"boostercontainer", "lockedbooster", "booster"}) +
                          k_main_list_margin);
  if (flexing != nullptr) {
    flexing->set_position(k_main_list_position);
  }
}

void IslandController::count_special_packs() {
  auto& preferences = engine().preferences();
  const auto mode = preferences.get_text(keys::k_playing_on);
  const auto opened = catalogue::split_at(preferences.get_text(keys::k_g_opened), '/');
  const auto specials = catalogue::special_pack_table();
  // The index j ties three lists together: the row of the special pack table, the entry in the
  // opened counts and the number in the tile's label names. Reordering one of them would put
  // counts on the wrong tiles.
  for (std::size_t j = 0; j < specials.size(); ++j) {
    const auto& special = specials[j];
    int count = 0;
    if (mode == keys::k_playing_local) {
      count = local::special_packs_left(preferences, special.special_id);
    } else if (mode == keys::k_playing_online) {
      const auto entry =
          j < opened.size() ? catalogue::parse_invariant_int(opened[j]) : std::nullopt;
      // A missing or unreadable entry ends the whole pass: labels before it are already updated,
      // this one and those after it keep their text.
      if (!entry) {
        log().debug("G:OPENED has no count for " + std::string(special.special_id));
        return;
      }
      // Packs earned minus packs opened, in whole numbers: level 23 with an interval of 5 earns 23
      // / 5 = 4, and with 2 opened the button reads "OPEN NOW (2)".
      count = preferences.get_int(keys::k_g_level) / special.interval - *entry;
      if (auto* every = screen().find("eachtext" + std::to_string(j))) {
        every->set_text("EVERY <color=#faff>" + std::to_string(special.interval) +
                        " LEVELS</color>");
      }
    } else {
      // In any other mode the labels keep the text they have.
      continue;
    }
    auto* button = screen().find("bao-text" + std::to_string(j));
    // Tiles are numbered without gaps, so the first missing label means there are no further ones
    // to fill.
    if (button == nullptr) {
      return;
    }
    button->set_text("OPEN NOW (" + std::to_string(count) + ")");
  }
}

void IslandController::LoadPacks() {
  const auto stock = engine().preferences().get_text(keys::k_stockcache);
  log().debug("LoadPacks(): current slot");
  log().debug(stock);
  for (const auto& record : catalogue::parse_pack_list(stock)) {
    log().debug(std::string(record.name()) + " " + std::string(record.image_url()));
    // Only records with "Pack" or "pack" in the name become special tiles. The match is
    // case-sensitive, so "PACK" is left out. Tiles are numbered in list order, which has to agree
    // with the special pack table.
    if (record.name().find("Pack") != std::string_view::npos ||
        record.name().find("pack") != std::string_view::npos) {
      LoadPack(std::string(record.id()), std::string(record.name()),
               std::string(record.price_text()));
    }
  }
}

void IslandController::LoadPack(const std::string& number, const std::string& name,
                                const std::string& prize) {
  if (contentTransform == nullptr) {
    log().error("no contentTransform for the special tiles");
    return;
  }
  auto& tile = screen().instantiate(boostertemplate, *contentTransform);
  // The tile has to be among its parent's children by now, since its place is worked out from the
  // siblings before it.
  stack_below_siblings(tile);
  auto* container = tile.find("boostercontainer");
  if (container != nullptr) {
    auto id = number;
    // The label gets the id without hyphens, so "90-1" would read "901"; BasicFuncs takes the pack
    // id from this label. The picture below is looked up with the unchanged number.
    std::erase(id, '-');
    if (auto* label = container->find("textcontainer/booster_text")) {
      label->set_text(name);
    }
    if (auto* label = container->find("booster_number")) {
      label->set_text(id);
    }
    if (auto* button = container->find("Button")) {
      if (auto* text = button->find("bao-text")) {
        text->set_text(prize);
        // Renaming makes the label unique on the screen, so count_special_packs can find it. The
        // "eachtext" label must get the same number, hence the increment only after both.
        text->set_name("bao-text" + std::to_string(General_I));
      }
      if (auto* every = container->find("eachtext")) {
        every->set_name("eachtext" + std::to_string(General_I));
      }
      ++General_I;
    }
    const catalogue::PackImageCache cache(engine().data_folder());
    auto* picture = container->find("boosterimg");
    // Without a cached picture the tile keeps the one from the template.
    if (auto shown = menus::load_cached_picture(cache, number); shown && picture != nullptr) {
      log().debug("found an image in storage " + number);
      picture->set_picture(std::move(*shown));
    }
  }
  log().debug("pack added name:" + name);
}

void IslandController::LoadStarsIn() {
  const auto lists =
      UpgradeLists::parse_either(engine().preferences().get_text(keys::k_g_upgrades));
  // Unreadable upgrade data leaves the stars as they are drawn and does not reset them.
  if (!lists) {
    log().debug("passed an error : PrizeObjErr");
    return;
  }
  for (std::size_t number = 0; number < k_collections; ++number) {
    show_stars(screen(), *lists, number);
  }
}

void updateController::describe(ControllerTable<updateController>& table) {
  table.operation("CloseUM", &updateController::CloseUM)
      .operation("CloseUM_AndGoToSpecials", &updateController::CloseUM_AndGoToSpecials)
      .field("islandController", &updateController::islandController);
}

void updateController::start() {
  auto& preferences = engine().preferences();
  // A player who has not finished the main page tutorial gets no marker, so the check comes round
  // again on a later start, once sequence 21 is done.
  if (!preferences.has(keys::k_version_005) &&
      preferences.get_text(keys::tutorial("21")) == "done") {
    preferences.set_text(keys::k_version_005, "True");
    // The marker is written once, for a player who already knows the page: the moment to tell
    // them what this version brings, once per installation.
    if (auto* panel = screen().find("newupdate-panel")) {
      local::play_state(*panel, "open-aa");
    }
  }
}

void updateController::CloseUM() {
  if (auto* panel = screen().find("newupdate-panel")) {
    local::play_state(*panel, "close-aa");
  }
}

void updateController::CloseUM_AndGoToSpecials() {
  // The notice closes even when no page controller is attached; in that case nothing else happens.
  CloseUM();
  auto* pages =
      islandController != nullptr ? islandController->controller<IslandController>() : nullptr;
  if (pages != nullptr) {
    // Goes through changeTo, as a tab press does, so the click sound, the tab colours and the
    // first-visit tutorial all follow.
    pages->changeTo(k_specials_page);
  }
}

} // namespace zelvane::online
