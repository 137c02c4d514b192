/*
 * Brings the local menu up from the stored preferences. `start` marks the session as local, resets
 * the scrolling list, plays the entry animation for the page left behind, and then fills in money,
 * reminders, daily packs, completion and experience. The first-run values are written midway,
 * ahead of the reads that fill those parts. Nothing is watched afterwards: the texts show what was
 * stored when they were written.
 */
#include "local/init_lmenu.hpp"

#include "catalogue/daily_draw.hpp"
#include "catalogue/money_format.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/parts/completion_view.hpp"
#include "catalogue/parts/experience_bar.hpp"
#include "local/local_booster_generator.hpp"
#include "local/local_first_run.hpp"
#include "local/local_inventory_pages.hpp"
#include "local/screen_message_box.hpp"
#include "local/screen_parts.hpp"
#include "local/special_packs_ready.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::local {

namespace {

// The scrolling list of the menu as it is laid out when the menu starts.
constexpr float k_content_height = 5483.32F;
constexpr Vec3 k_content_position{0.0F, -2468.85F, 0.0F};

// WF: the page the menu was left from, so that the menu comes in from that side.
constexpr int k_from_profile = 1;
constexpr int k_from_inventory = 3;

} // namespace

// Shared by the animated bar and by `LoadXPbarTemp`, so both take the level text's element and
// style from one place.
const catalogue::ExperienceBarVariant k_InitLmenu_bar{.form = catalogue::ExperienceBarForm::menu,
                                                      .level_key = keys::k_local_level,
                                                      .experience_key = keys::k_local_xp,
                                                      .bar = "fluid1",
                                                      .level_text = "levelText",
                                                      .style = catalogue::LevelTextStyle::level,
                                                      .extra = catalogue::ExperienceBarExtra::none};

void InitLmenu::describe(ControllerTable<InitLmenu>& table) {
  table.operation("LogAnError", &InitLmenu::LogAnError)
      .operation("LoadXPbar", &InitLmenu::LoadXPbar)
      .operation("LoadXPbarTemp", &InitLmenu::LoadXPbarTemp);
}

void InitLmenu::start() {
  auto& preferences = engine().preferences();
  preferences.set_text(keys::k_playing_on, std::string(keys::k_playing_local));

  auto& content = screen().get("Content");
  // Only the height is fixed; the width stays as the layout gave it. Position and height belong
  // together, so a change to one constant calls for a look at the other.
  content.set_size({content.size().x, k_content_height});
  content.set_position(k_content_position);

  const int from = preferences.get_int(keys::k_wf);
  // The two state names differ in case, "swipe-CL" and "Swipe-CL2", and must match the animator's
  // states. Other values of WF, such as 0, play no entry animation and are just logged.
  if (from == k_from_profile) {
    play_state(screen().get("ScrollingMenu"), "swipe-CL");
  } else if (from == k_from_inventory) {
    play_state(screen().get("ScrollingMenu"), "Swipe-CL2");
  } else {
    log().debug("whoaw! from neither 1 and 3!!" + std::to_string(from));
  }
  log().debug("whoaw! " + std::to_string(from));

  // Comes before money, special packs, completion and experience are read, so that on a first run
  // those reads see what it stores.
  write_local_first_run(preferences);
  money = preferences.get_float(keys::k_local_money);
  screen().get("MoneyText").set_text(catalogue::money_format(money) + " $");

  const int ready = special_packs_left_in_total(preferences);
  log().debug("SB_TO_OPEN: " + std::to_string(ready));
  if (ready > 0) {
    log().debug("SB_TO_OPEN: Made the " + std::to_string(ready) + ">=1");
    screen().get("RemindNotif").show();
  }
  show_daily_packs_left();
  show_completions();
  // Started as a task of this controller, so `start` does not wait for the bar.
  start_task(LoadXPbar());
}

void InitLmenu::show_completions() {
  for (const auto& pack : catalogue::pack_id_table()) {
    // Special and daily packs are passed over, as the completion strip is filled for regular
    // collections only.
    if (pack.kind != catalogue::PackKind::regular) {
      continue;
    }
    // Two ids are in play: the collection id finds the stored card numbers, while the opening id
    // names the "buy" tile whose strip shows the percentage.
    const auto completion = catalogue::completion(
        pack.collection_id, stored_numbers(engine().preferences(), pack.collection_id));
    screen()
        .get("buy " + std::string(pack.opening_id) + "/completion strip/completion")
        .set_text(catalogue::completion_percent_text(completion));
  }
}

void InitLmenu::show_daily_packs_left() {
  const int left = LocalBoosterGenerator::daily_packs_left(engine().preferences(),
                                                           LocalBoosterGenerator::today());
  // The default stands for zero or less. A full allowance means the free pack is still there; a
  // smaller positive count means it is gone, so 2 left of 3 would read "2 left today, with an ad".
  std::string text = "Come back tomorrow";
  if (left == catalogue::k_daily_packs_per_day) {
    text = "Free today";
  } else if (left > 0) {
    text = std::to_string(left) + " left today, with an ad";
  }
  screen().get("DailyLeft").set_text(text);
}

void InitLmenu::LogAnError(const std::string& message) {
  ScreenMessageBox(screen().root()).show("Server Only", message);
}

Task<> InitLmenu::LoadXPbar() {
  // Not a coroutine itself: it returns the task of the shared function, which the caller has to
  // start or await. The namespace is needed, as the bare name would find this method again.
  return catalogue::LoadXPbar(screen(), engine().preferences(), k_InitLmenu_bar);
}

// Sets the level text at once from the stored level and experience, without a task and without
// touching the bar.
void InitLmenu::LoadXPbarTemp() {
  const auto& preferences = engine().preferences();
  screen()
      .get(k_InitLmenu_bar.level_text)
      .set_text(catalogue::level_text_of(k_InitLmenu_bar, preferences.get_int(keys::k_local_level),
                                         preferences.get_int(keys::k_local_xp)));
}

} // namespace zelvane::local
