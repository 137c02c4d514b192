#include "local/local_basic_funcs.hpp"

#include "catalogue/daily_draw.hpp"
#include "catalogue/pack_ids.hpp"
#include "local/ad_manager_calls.hpp"
#include "local/double_earnings.hpp"
#include "local/local_booster_generator.hpp"
#include "local/local_next_card.hpp"
#include "local/screen_message_box.hpp"
#include "local/screen_parts.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/tasks/awaitables.hpp"
#include "state/opening_history.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::local {

namespace {

constexpr std::string_view k_booster_screen = "Lbooster";
// AD:forwhat for an advertisement that pays for a daily pack.
constexpr int k_ad_for_daily_pack = 2;

void keep_in_history(const Engine& engine, const LocalBoosterGenerator& generator) {
  if (generator.opened()) {
    state::OpeningHistory(engine.data_folder() / state::k_opening_history_file)
        .add(*generator.opened());
  }
}

} // namespace

void LocalBasicFuncs::describe(ControllerTable<LocalBasicFuncs>& table) {
  table.operation("OpenBoosterScene", &LocalBasicFuncs::OpenBoosterScene)
      .operation("ReOpenBoosterBySpecial", &LocalBasicFuncs::ReOpenBoosterBySpecial)
      .operation("ShowRewardedADS", &LocalBasicFuncs::ShowRewardedADS)
      .operation("DoubleTheEarn", &LocalBasicFuncs::DoubleTheEarn)
      .field("buttonsound", &LocalBasicFuncs::buttonsound);
}

void LocalBasicFuncs::start() { load_rewarded_ad(screen()); }

void LocalBasicFuncs::OpenBoosterScene(const std::string& coll) {
  auto& preferences = engine().preferences();
  if (!coll.empty()) {
    preferences.set_text(keys::k_coll, coll);
  }
  if (coll == catalogue::k_daily_pack_id) {
    open_daily_pack();
    play_sound_effect(preferences, buttonsound);
    return;
  }
  ScreenMessageBox message_box(screen().root());
  LocalBoosterGenerator generator(preferences, engine().random(), message_box);
  // The argument decides the kind of pack, the stored id what is drawn: an empty argument
  // always draws a regular pack of the stored id.
  const auto booster = preferences.get_text(keys::k_coll);
  std::string result;
  if (coll.starts_with(catalogue::k_special_id_prefix)) {
    log().debug("opening the special pack " + booster);
    result = generator.CreateSpecialBooster(booster);
  } else {
    result = generator.CreateBooster(booster);
  }
  if (result != LocalBoosterGenerator::k_refused) {
    keep_in_history(engine(), generator);
    engine().load_screen(k_booster_screen);
  }
  play_sound_effect(preferences, buttonsound);
}

void LocalBasicFuncs::open_daily_pack() {
  auto& preferences = engine().preferences();
  const int left =
      LocalBoosterGenerator::daily_packs_left(preferences, LocalBoosterGenerator::today());
  // The first of the day is free, and with none left the draw refuses with its message; the
  // second and third come with the advertisement that pays for them.
  if (left == catalogue::k_daily_packs_per_day || left < 1) {
    log().debug("NOT  SHOWING AD " + std::to_string(left));
    grant_daily_pack();
    return;
  }
  log().debug("SHOWING AD" + std::to_string(left));
  preferences.set_int(keys::k_ad_forwhat, k_ad_for_daily_pack);
  // A loaded advertisement shows once, and the menu stays on after a skipped one: each daily
  // pack asks for an advertisement of its own.
  load_rewarded_ad(screen());
  show_rewarded_ad(screen());
}

void LocalBasicFuncs::grant_daily_pack() {
  auto& preferences = engine().preferences();
  preferences.set_text(keys::k_coll, std::string(catalogue::k_daily_pack_id));
  ScreenMessageBox message_box(screen().root());
  LocalBoosterGenerator generator(preferences, engine().random(), message_box);
  if (generator.CreateDailyBooster(LocalBoosterGenerator::today()) !=
      LocalBoosterGenerator::k_refused) {
    keep_in_history(engine(), generator);
    engine().load_screen(k_booster_screen);
  }
}

void LocalBasicFuncs::ReOpenBoosterBySpecial() {
  OpenBoosterScene(engine().preferences().get_text(keys::k_realcoll));
}

Task<> LocalBasicFuncs::ShowRewardedADS(int forwhat) {
  engine().preferences().set_int(keys::k_ad_forwhat, forwhat);
  return DoubleTheEarn();
}

Task<> LocalBasicFuncs::DoubleTheEarn() {
  // Credited before the advertisement, whatever becomes of it.
  if (!double_earnings()) {
    co_return;
  }
  show_rewarded_ad(screen());
  co_await next_frame();
}

bool LocalBasicFuncs::double_earnings() {
  // The reveal on the screen owns the pack's earnings, so both ways to double them count once.
  if (auto* reveal = screen().find_controller<LocalNextCard>()) {
    return reveal->double_earnings();
  }
  if (std::exchange(m_doubled, true)) {
    log().debug("the earnings of this pack were doubled already");
    return false;
  }
  credit_double_earnings(engine().preferences(), screen());
  return true;
}

} // namespace zelvane::local
