/*
 * Fills and plays the two information panels of the pack tiles. An open operation turns the id it
 * is given into finished texts, writes them on the panel's elements and then plays the opening
 * state; closing only plays the closing state. The controllers keep no state between calls, so an
 * opening simply overwrites the texts of the one before.
 */
#include "catalogue/parts/pack_info_controllers.hpp"

#include "catalogue/parts/pack_info_panels.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"

#include <string>

namespace zelvane::catalogue {

namespace {

void play_on(Screen& screen, std::string_view panel, std::string_view state) {
  auto& element = screen.get(panel);
  // An element may come without an animator. The texts are written by then, so the missing
  // animation is logged as a warning and nothing else is undone.
  if (auto* animator = element.animator()) {
    animator->play(state);
  } else {
    log().warning(std::string(panel) + " has no animator to play " + std::string(state));
  }
}

} // namespace

void boosterinfocontroller::describe(ControllerTable<boosterinfocontroller>& table) {
  table.operation("OpenBoosterInfo", &boosterinfocontroller::OpenBoosterInfo)
      .operation("CloseBoosterInfo", &boosterinfocontroller::CloseBoosterInfo);
}

void boosterinfocontroller::OpenBoosterInfo(std::string_view boostercoll) {
  const auto texts = booster_info_texts(boostercoll);
  // Checked before the first element is touched, so an id without a row, such as "008", neither
  // changes the texts nor opens the panel.
  if (!texts) {
    log().error("No booster information for '" + std::string(boostercoll) + "'");
    return;
  }
  screen().get("bi-name").set_text(texts->name);
  screen().get("bi-numberofcards").set_text(texts->number_of_cards);
  screen().get("bi-numberofultras").set_text(texts->number_of_ultras);
  screen().get("bi-mingain").set_text(texts->min_gain);
  screen().get("bi-maxgain").set_text(texts->max_gain);
  play_on(screen(), "complete-bi", "openbi");
}

void boosterinfocontroller::CloseBoosterInfo() { play_on(screen(), "complete-bi", "closebi"); }

void specialboosterinfocontroller::describe(ControllerTable<specialboosterinfocontroller>& table) {
  table.operation("OpenSBoosterInfo", &specialboosterinfocontroller::OpenSBoosterInfo)
      .operation("CloseSBoosterInfo", &specialboosterinfocontroller::CloseSBoosterInfo);
}

void specialboosterinfocontroller::OpenSBoosterInfo(std::string_view boostercoll) {
  // Only the last digit picks the row: "903" reads row 3, and so does any other id ending in 3. An
  // empty id has no digit to read and ends in the error below.
  const auto texts = special_booster_info_texts(boostercoll);
  if (!texts) {
    log().error("No special booster information for '" + std::string(boostercoll) + "'");
    return;
  }
  screen().get("sbi-name").set_text(texts->name);
  screen().get("sbi-proba").set_text(texts->proba);
  // The fill is the drop rate as a fraction of one: "0,5" of pack 903 gives 0.5 / 100 = 0.005, and
  // "40" of pack 905 gives 0.4.
  screen().get("juice").set_fill_amount(texts->juice_fill);
  play_on(screen(), "complete-sbi", "openbi 1");
}

void specialboosterinfocontroller::CloseSBoosterInfo() {
  play_on(screen(), "complete-sbi", "closebi 1");
}

} // namespace zelvane::catalogue
