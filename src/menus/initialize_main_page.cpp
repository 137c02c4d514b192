/*
 * Shows the stored player state on the main page at once, then brings it up to date from the
 * backend. start reads money and level from the preferences, builds the tiles from the cached pack
 * list and starts the cloud refresh. Once an answer parses, refresh stores it, rebuilds the tiles
 * if the level moved, and goes on to the money count-up, the daily packs and the experience bar.
 * moneybefore and m_tiles_level carry what start used over to the refresh, so both are set before
 * that task is started.
 */
#include "menus/initialize_main_page.hpp"

#include "advertising/admanager.hpp"
#include "backend/backend_request.hpp"
#include "catalogue/money_format.hpp"
#include "catalogue/pack_list.hpp"
#include "catalogue/parts/experience_bar.hpp"
#include "catalogue/parts/number_animation.hpp"
#include "catalogue/parts/pack_image_cache.hpp"
#include "local/screen_parts.hpp"
#include "menus/dailies.hpp"
#include "menus/pack_tiles.hpp"
#include "menus/player_state.hpp"
#include "menus/server_update_panel.hpp"
#include "menus/tile_completion.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane {

namespace {

constexpr float k_content_height = 5483.32F;
constexpr Vec3 k_content_position{0.0F, -8468.85F, 0.0F};
constexpr float k_first_run_money = 300.0F;
constexpr int k_upgrade_pieces = 7;

// WF: the page the menu was left from, so that the menu comes in from that side.
constexpr int k_from_profile = 1;
constexpr int k_from_inventory = 3;

} // namespace

// start takes the level label's name from here too, so a renamed element needs changing in one
// place only.
const catalogue::ExperienceBarVariant k_InitializeMainPage_bar{
    .form = catalogue::ExperienceBarForm::menu,
    .level_key = keys::k_g_level,
    .experience_key = keys::k_g_xp,
    .bar = "fluid1",
    .level_text = "levelText",
    .style = catalogue::LevelTextStyle::level,
    .extra = catalogue::ExperienceBarExtra::none};

void InitializeMainPage::describe(ControllerTable<InitializeMainPage>& table) {
  table.operation("InitDailies", &InitializeMainPage::InitDailies)
      .operation("FS_GetData", &InitializeMainPage::FS_GetData)
      .operation("GetData", &InitializeMainPage::GetData)
      .field("unlockedTemplate", &InitializeMainPage::unlockedTemplate)
      .field("lockedTemplate", &InitializeMainPage::lockedTemplate)
      .field("contentTransform", &InitializeMainPage::contentTransform)
      .field("flexing", &InitializeMainPage::flexing);
}

void InitializeMainPage::start() {
  auto& preferences = engine().preferences();
  m_textComponent = &screen().get("MoneyText");
  m_AdsManager = screen().find_controller<admanager>();

  auto& content = screen().get("Content");
  content.set_size({content.size().x, k_content_height});
  content.set_position(k_content_position);

  const int from = preferences.get_int(keys::k_wf);
  if (from == k_from_profile) {
    local::play_state(screen().get("ScrollingMenu"), "swipe-CL");
  } else if (from == k_from_inventory) {
    local::play_state(screen().get("ScrollingMenu"), "Swipe-CL2");
  } else {
    log().debug("the menu opens on no page side, WF " + std::to_string(from));
  }

  // The test is for the key, not the amount, so a stored balance of 0 stays 0. The default is
  // written back because the read below takes MONEY from the preferences.
  if (!preferences.has(keys::k_money)) {
    preferences.set_float(keys::k_money, k_first_run_money);
  }
  money = preferences.get_float(keys::k_money);
  // The cast drops the fraction: with 300.75 stored, the later count-up starts from 300.
  moneybefore = static_cast<int>(money);
  m_textComponent->set_text(catalogue::money_format(money) + " $");
  LoadPacks();
  screen()
      .get(k_InitializeMainPage_bar.level_text)
      .set_text("Level " + std::to_string(preferences.get_int(keys::k_g_level)));
}

// A missing tile parent or list container costs the tiles but not the refresh, which is started
// either way.
void InitializeMainPage::LoadPacks() {
  if (contentTransform == nullptr || flexing == nullptr) {
    log().error("the main page has no tile parent or list container; no tiles");
  } else {
    build_tiles();
  }
  start_task(FS_GetData());
  // Fitting needs the container alone, and comes after build_tiles because it adds up the tiles
  // found on the screen.
  if (flexing != nullptr) {
    menus::fit_pack_list(screen(), *flexing);
  }
}

// Adds tiles without clearing older ones, so a rebuild has to call remove_pack_tiles first.
// contentTransform must not be null here; both callers check it.
void InitializeMainPage::build_tiles() {
  const auto& preferences = engine().preferences();
  m_tiles_level = preferences.get_int(keys::k_g_level);
  const catalogue::PackImageCache cache(engine().data_folder());
  menus::build_pack_tiles(screen(), cache, {unlockedTemplate, lockedTemplate, contentTransform},
                          preferences.get_text(keys::k_stockcache), m_tiles_level);
}

// Without an admanager on the screen no ad is loaded, but the daily packs are still shown.
void InitializeMainPage::InitDailies() {
  if (m_AdsManager != nullptr) {
    m_AdsManager->LoadRewardedAd();
  }
  menus::show_dailies(screen(), engine().preferences().get_text(keys::k_g_remains));
}

// start must have run, since it sets the m_textComponent dereferenced here.
void InitializeMainPage::StartNumberAnimation(int startNumber, int endNumber, float duration,
                                              std::string extra) {
  catalogue::StartNumberAnimation(*this, *m_textComponent, catalogue::NumberStyle::money,
                                  startNumber, endNumber, duration, std::move(extra));
}

Task<> InitializeMainPage::FS_GetData() { return refresh(Family::cloud); }

Task<> InitializeMainPage::GetData() { return refresh(Family::web); }

Task<> InitializeMainPage::refresh(Family family) {
  auto& preferences = engine().preferences();
  const auto token = engine().credentials().get_text(keys::k_token);
  const auto& settings = engine().settings();
  auto address =
      family == Family::cloud
          ? backend::cloud_address(settings, "center2gen", {{"call", "getdata"}, {"params", token}})
          : backend::web_address(settings, "data_v4.php", {{"token", token}});
  const auto answer = co_await backend::get(engine(), std::move(address));
  // A failed or unreadable answer ends the task before anything is stored, so the page keeps what
  // start showed.
  if (answer.failed()) {
    log().debug("the player state could not be refreshed: " + answer.error);
    co_return;
  }
  const auto state = menus::parse_player_state(answer.body);
  if (!state) {
    log().warning("the player state answer is not money|level|xp|name|upgrades|daily|opened");
    co_return;
  }
  menus::store_player_state(preferences, *state);
  // The tiles were built for the level stored before (none on a first start, which would lock
  // every pack); a level that changed on the server unlocks or locks them again.
  if (state->level != m_tiles_level && contentTransform != nullptr && flexing != nullptr) {
    // With tiles built for level 4 and an answer of level 5, a pack that unlocks at 5 changes from
    // the locked to the unlocked template. Removal comes first, or it would take the new tiles
    // too; fitting comes last, as it measures them.
    menus::remove_pack_tiles(screen(), *contentTransform);
    build_tiles();
    menus::fit_pack_list(screen(), *flexing);
  }
  if (auto* completion = screen().find_controller<menus::TileCompletion>()) {
    completion->ask_missing();
  }
  log().debug(state->remains);
  money = preferences.get_float(keys::k_money);
  StartNumberAnimation(moneybefore, state->money, 1.0F, " $");

  const auto upgrades = catalogue::split_at(state->upgrades, '/');
  // Logs at most the first seven pieces; a shorter list ends the loop sooner.
  for (std::size_t i = 0; i < upgrades.size() && i < k_upgrade_pieces; ++i) {
    log().debug(upgrades[i]);
  }
  // The web refresh never opens this panel, as the family is tested before server_update_due is
  // asked.
  if (family == Family::cloud && menus::server_update_due(preferences, token)) {
    menus::open_server_update(screen(), preferences,
                              catalogue::PackImageCache(engine().data_folder()));
  }
  // Follows the store step because InitDailies reads its text back from the preferences.
  InitDailies();
  start_task(catalogue::LoadXPbar(screen(), preferences, k_InitializeMainPage_bar));
  if (preferences.get_text(keys::k_g_goto) == "Profile") {
    preferences.set_text(keys::k_g_goto, "Nope");
  }
}

} // namespace zelvane
