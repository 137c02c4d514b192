/*
 * Takes a pack purchase from the tap to the start of its request, and shows a refusal when there
 * is one. OpenBoosterScene settles the pack id, stores it and starts the task for that kind of
 * pack; the flame confirm and open-again operations end in it too, with an id read from the
 * preferences. CanPerform and alreadyinorder gate the requests, and CanSpin decides whether the
 * delayed spinner still appears. Controls hand values to each other through the preferences, so a
 * value must be stored before the step that depends on it.
 */
#include "online/basic_funcs.hpp"

#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_list.hpp"
#include "catalogue/parts/pack_info.hpp"
#include "local/ad_manager_calls.hpp"
#include "local/screen_message_box.hpp"
#include "local/screen_parts.hpp"
#include "online/failure_presentation.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/tasks/awaitables.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::online {

namespace {

constexpr double k_cooldown_seconds = 6.0;
constexpr double k_spinner_delay_seconds = 1.0;
constexpr int k_flame_factor = 10;

} // namespace

void BasicFuncs::describe(ControllerTable<BasicFuncs>& table) {
  table.operation("OpenBoosterScene", &BasicFuncs::OpenBoosterScene)
      .operation("OpenFlameMenu", &BasicFuncs::OpenFlameMenu)
      .operation("CloseFlameMenu", &BasicFuncs::CloseFlameMenu)
      .operation("OpenBoosterInFlame", &BasicFuncs::OpenBoosterInFlame)
      .operation("ReOpenBoosterBySpecial", &BasicFuncs::ReOpenBoosterBySpecial)
      .operation("ShowRewardedADS", &BasicFuncs::ShowRewardedADS)
      .operation("TestTheAlert", &BasicFuncs::TestTheAlert)
      .operation("UpgradeBooster", &BasicFuncs::UpgradeBooster)
      .operation("ServerOnly", &BasicFuncs::ServerOnly)
      .field("buttonsound", &BasicFuncs::buttonsound)
      .field("errorsound", &BasicFuncs::errorsound);
}

void BasicFuncs::start() { alreadyinorder = false; }

// Searches the siblings of this control, not its own children, and takes the first match. A label
// that exists but is empty still counts as found, so OpenBoosterScene then uses the empty id and
// not its argument.
std::optional<std::string> BasicFuncs::tile_label() const {
  auto* parent = element().parent();
  if (parent == nullptr) {
    return std::nullopt;
  }
  for (const auto& child : parent->children()) {
    if (child->name() == "booster_number") {
      return child->text();
    }
  }
  return std::nullopt;
}

void BasicFuncs::play_canvas(std::string_view state) const {
  auto* canvas = screen().find("Canvas");
  // The transition is optional: a screen without it gets a log line, and the caller carries on.
  if (canvas == nullptr || canvas->animator() == nullptr) {
    log().debug("no Canvas transition on " + screen().name());
    return;
  }
  canvas->animator()->play(state);
}

void BasicFuncs::OpenBoosterScene(const std::string& coll) {
  const auto id = tile_label().value_or(coll);
  log().debug("opening " + id);
  if (!CanPerform) {
    log().debug("already Performing an action : void OpenBoosterScene running, wait 6f");
    return;
  }
  auto& preferences = engine().preferences();
  const bool daily = id == catalogue::k_daily_pack_id;
  // A tile that already sent its request sends no other until its screen starts again; it
  // then plays no purchase transition either, so that the player is not left behind one.
  const bool sends = daily || !alreadyinorder;
  if (sends) {
    play_canvas("MenuBuyTrans");
  }
  // Closed before any task starts, so a second tap finds the gate shut. Cooldown opens it again.
  CanPerform = false;
  start_task(Cooldown());
  // With an empty id the stored one stays and is the pack that gets opened.
  if (!id.empty()) {
    preferences.set_text(keys::k_coll, id);
  }
  if (!daily) {
    if (!alreadyinorder) {
      // The daily id never reaches this prefix test, because the outer branch has already set it
      // apart.
      start_task(id.starts_with(catalogue::k_special_id_prefix) ? FS_GetDataForSpecial()
                                                                : FS_OpenPack());
    }
    local::play_sound_effect(preferences, buttonsound);
  } else {
    start_task(FS_GetDataForDaily());
  }
  if (sends) {
    start_task(LoadSpinIfTooLong());
  }
}

Task<> BasicFuncs::Cooldown() {
  // A fixed wait that does not look at whether the request has been answered.
  co_await wait_seconds(k_cooldown_seconds);
  CanPerform = true;
}

Task<> BasicFuncs::LoadSpinIfTooLong() {
  // The delay keeps the spinner from flashing up on quick answers: if CanSpin is cleared within
  // this second, the panel is never shown.
  co_await wait_seconds(k_spinner_delay_seconds);
  if (!CanSpin) {
    co_return;
  }
  if (auto* panel = screen().find("loadpanel")) {
    panel->show();
    if (panel->animator() != nullptr) {
      panel->animator()->play("loadup");
    }
  }
}

void BasicFuncs::OpenFlameMenu() {
  auto& preferences = engine().preferences();
  const auto label = tile_label();
  std::optional<std::vector<std::string>> record;
  std::optional<int> price;
  if (label) {
    nextcoll = *label;
    // Stored as well as kept in the member, because the confirm control is a separate instance and
    // reads the id from the preferences in OpenBoosterInFlame.
    preferences.set_text(keys::k_nextcoll, nextcoll);
    log().debug("flame menu for " + nextcoll);
    record = catalogue::GetPackInfo(preferences, nextcoll, catalogue::PackInfoWidth::four_fields);
  }
  if (record) {
    log().debug(record->at(0) + " " + record->at(1) + " " + record->at(2) + " " + record->at(3));
    const std::string_view price_text = record->at(3);
    // The check is needed because substr(1) throws on an empty view. It drops the leading currency
    // sign: "$300" parses as 300 and becomes the flame price "$3000".
    if (!price_text.empty()) {
      price = catalogue::parse_invariant_int(price_text.substr(1));
    }
  }
  if (price) {
    const auto flame_price = "$" + std::to_string(*price * k_flame_factor);
    preferences.set_text(keys::k_temp_price, flame_price);
    if (auto* text = screen().find("flame_text")) {
      text->set_text("Do you really want to buy <color=#ffaf>" + record->at(1) +
                     "</color> in <color=orange>Flame</color> for <color=#faff>" + flame_price +
                     "</color> ?");
    }
  } else {
    log().debug("normal opening mode enabled");
  }
  // The menu opens even when no label, record or price was found; its text and the stored flame
  // price are then left untouched.
  if (auto* menu = screen().find("flamemenu")) {
    local::play_state(*menu, "opens");
  }
}

void BasicFuncs::CloseFlameMenu() {
  auto* menu = screen().find("flamemenu");
  if (menu == nullptr || menu->animator() == nullptr) {
    log().debug("in reopening..");
    return;
  }
  menu->animator()->play("closes");
}

void BasicFuncs::OpenBoosterInFlame() {
  flamemode = "true";
  // The flag must be stored before OpenBoosterScene starts the request, so that the opening
  // already counts as a flame one.
  engine().preferences().set_int(keys::k_temp_is_flame, 1);
  CloseFlameMenu();
  OpenBoosterScene(engine().preferences().get_text(keys::k_nextcoll));
}

void BasicFuncs::ReOpenBoosterBySpecial() {
  OpenBoosterScene(engine().preferences().get_text(keys::k_realcoll));
}

void BasicFuncs::ShowRewardedADS(int forwhat) {
  // Stored before the ad is shown, so the purpose is already in the preferences while the ad runs.
  engine().preferences().set_int(keys::k_ad_forwhat, forwhat);
  local::show_rewarded_ad(screen());
}

void BasicFuncs::TestTheAlert(const std::string& message) {
  local::ScreenMessageBox(screen().root()).show("Test Channel", message);
}

void BasicFuncs::present(const Failure& failure) {
  auto& preferences = engine().preferences();
  // Ends the flame opening along with the refusal, so the flag does not carry over to the next
  // pack.
  if (failure.resets_flame) {
    preferences.set_int(keys::k_temp_is_flame, 0);
  }
  local::ScreenMessageBox(screen().root()).show(failure.title, failure.body);
  if (failure.clears_spinner) {
    // Stops a LoadSpinIfTooLong that is still waiting; a panel that is already showing is not
    // hidden by this.
    CanSpin = false;
  }
  play_canvas("MenuByBackTrans");
  local::play_sound_effect(preferences, errorsound);
}

std::string BasicFuncs::token() const { return engine().credentials().get_text(keys::k_token); }

} // namespace zelvane::online
