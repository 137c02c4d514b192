/*
 * Steps through a sequence of slide texts on a panel and remembers in the preferences that it was
 * finished. The first slide comes from start or from a direct StartTutorialByCode call, and
 * NextTutoSlide brings each later one; both paths end in show_next_slide, which advances the
 * shared index `slides`. NextTutoSlide goes by `code`, so whoever starts another sequence must
 * also set `code` to it.
 */
#include "navigation/tutorial.hpp"

#include "navigation/tutorial_slides.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane {

namespace {

constexpr int k_leaderboard = 4;
constexpr int k_inventory = 3;
constexpr int k_main_page = 21;
constexpr int k_upgrade_page = 22;
constexpr int k_specials_tab = 23;

constexpr std::string_view k_done = "done";

} // namespace

void InitTutorial::describe(ControllerTable<InitTutorial>& table) {
  table.operation("StartTutorialByCode", &InitTutorial::StartTutorialByCode)
      .operation("NextTutoSlide", &InitTutorial::NextTutoSlide)
      .field("TutoPanel", &InitTutorial::TutoPanel)
      .field("Blockpanel", &InitTutorial::Blockpanel)
      .field("TutoText", &InitTutorial::TutoText)
      .field("code", &InitTutorial::code);
}

InitTutorial::InitTutorial()
    : Four(tutorial_slides(k_leaderboard)), Three(tutorial_slides(k_inventory)),
      TwentyOne(tutorial_slides(k_main_page)), TwentyTwo(tutorial_slides(k_upgrade_page)),
      TwentyThree(tutorial_slides(k_specials_tab)) {}

void InitTutorial::start() {
  // Reads the same key that show_next_slide writes at the end of the sequence.
  if (engine().preferences().get_text(keys::tutorial(std::to_string(code))) == k_done) {
    return;
  }
  play_on_panel("arrive");
  StartTutorialByCode(code);
}

void InitTutorial::StartTutorialByCode(int ecode) {
  log().debug(std::to_string(ecode));
  if (Blockpanel != nullptr) {
    Blockpanel->show();
  }
  if (TutoPanel != nullptr) {
    TutoPanel->show();
  }
  // Codes 21 to 23 run as asked, while another request falls back to the screen's own code: asking
  // for 3 on a screen whose code is 4 shows the leaderboard slides.
  if (ecode == k_specials_tab || ecode == k_upgrade_page || ecode == k_main_page) {
    show_next_slide(ecode);
  } else if (code == k_leaderboard || code == k_inventory) {
    show_next_slide(code);
  }
}

void InitTutorial::NextTutoSlide() {
  if (TutoText != nullptr) {
    TutoText->set_text("");
  }
  StartTutorialByCode(code);
}

const std::vector<std::string>* InitTutorial::sequence(int number) const {
  switch (number) {
  case k_leaderboard:
    return &Four;
  case k_inventory:
    return &Three;
  case k_main_page:
    return &TwentyOne;
  case k_upgrade_page:
    return &TwentyTwo;
  case k_specials_tab:
    return &TwentyThree;
  default:
    return nullptr;
  }
}

void InitTutorial::show_next_slide(int number) {
  // The sequence is used without a null check, so a new code needs a case in sequence() before it
  // is let through here.
  const auto* texts = sequence(number);
  const auto name = std::to_string(number);
  if (static_cast<std::size_t>(slides) >= texts->size()) {
    // Back to zero so that the next sequence on this controller begins at its first slide. With
    // three slides, calls one to three show indexes 0 to 2 and the fourth ends up here.
    slides = 0;
    log().debug("end the " + name + " tuto");
    play_on_panel("out");
    if (Blockpanel != nullptr) {
      Blockpanel->set_scale({1.0F, 0.0F, 1.0F});
    }
    engine().preferences().set_text(keys::tutorial(name), std::string(k_done));
    return;
  }
  log().debug("launching the " + name + " tuto");
  if (TutoText != nullptr) {
    TutoText->set_text((*texts)[static_cast<std::size_t>(slides)]);
  }
  ++slides;
}

void InitTutorial::play_on_panel(std::string_view state) const {
  if (TutoPanel != nullptr && TutoPanel->animator() != nullptr) {
    TutoPanel->animator()->play(state);
  }
}

} // namespace zelvane
