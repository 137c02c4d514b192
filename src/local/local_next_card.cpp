/*
 * Runs the reveal of one drawn pack from start to earnings. At start COLL decides how the packet
 * is read and which reopen control stays, and the pictures begin to load. Taps and the reveal-all
 * control pass the same gate, tap_refusal, which stays shut until pack_opened is called.
 * CardReveal hands out the cards; the last one takes a detour through a delayed task. The end of
 * the packet, a finished reveal-all and a failure all lead to show_earnings, so the player reaches
 * the earnings either way.
 */
#include "local/local_next_card.hpp"

#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/parts/experience_bar.hpp"
#include "local/card_pictures.hpp"
#include "local/double_earnings.hpp"
#include "local/screen_parts.hpp"
#include "local/special_packs_ready.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/tasks/awaitables.hpp"
#include "state/preference_keys.hpp"
#include "state/settings.hpp"

#include <stdexcept>
#include <utility>

namespace zelvane::local {

namespace {

constexpr double k_last_card_pause = 0.8;

// Turns a field the screen left unset into an exception that names it, instead of a null access
// later on.
Element& required(Element* element, std::string_view field) {
  if (element == nullptr) {
    throw std::runtime_error("LocalNextCard has no " + std::string(field) + " set in the screen");
  }
  return *element;
}

} // namespace

// This bar reads the level, experience and target keys of the reveal, not the local player's own
// keys that the profile bar reads.
const catalogue::ExperienceBarVariant k_LocalNextCard_bar{
    .form = catalogue::ExperienceBarForm::reveal,
    .level_key = keys::k_level,
    .experience_key = keys::k_xp,
    .target_key = keys::k_afterxp,
    .bar = "liquid",
    .level_text = "level_text",
    .style = catalogue::LevelTextStyle::level,
    .extra = catalogue::ExperienceBarExtra::none};

void LocalNextCard::describe(ControllerTable<LocalNextCard>& table) {
  table.operation("SetNextCard", &LocalNextCard::SetNextCard)
      .operation("gotomenu", &LocalNextCard::gotomenu)
      .operation("DoubleTheEarn_call", &LocalNextCard::DoubleTheEarn_call)
      .operation("pack_opened", &LocalNextCard::pack_opened)
      .operation("RevealAll", &LocalNextCard::RevealAll)
      .field("DebugMode", &LocalNextCard::DebugMode)
      .field("whoopsound", &LocalNextCard::whoopsound)
      .field("earnsound", &LocalNextCard::earnsound)
      .field("confetti", &LocalNextCard::confetti);
}

void LocalNextCard::start() {
  m_reveal.start(*this);
  // The scope needs the scheduler before reveal_next_card can start the last card's task in it.
  m_last_card.bind(engine().scheduler(), type().name());
  auto& preferences = engine().preferences();
  const auto coll = preferences.get_text(keys::k_coll);
  log().debug("COLL: " + coll);
  // COLL follows the cards of a special pack; the opening id stays here for "open again".
  preferences.set_text(keys::k_realcoll, coll);
  // The debug texts follow the DebugMode field of the screen, so they are hidden unless it was
  // set.
  screen().get("debuglogs").set_active(DebugMode);
  if (coll == catalogue::k_daily_pack_id) {
    // A daily pack's cards carry their collections; it is opened again from the menu only.
    IsDaily = true;
    hide_horizontally(screen().get("reopen"));
    hide_horizontally(screen().get("specialreopen"));
  } else if (catalogue::is_special_pack(coll)) {
    IsDaily = true;
    log().debug("Debugg / in special mode.");
    // A special pack keeps the other control, "specialreopen", and its text shows how many packs
    // of this kind are still left.
    hide_horizontally(screen().get("reopen"));
    screen()
        .get("reopen-Text")
        .set_text("Open again (" + std::to_string(special_packs_left(preferences, coll)) + ")");
  } else {
    hide_horizontally(screen().get("specialreopen"));
  }
  required(confetti, "confetti").set_active(false);
  // Started last because the preload asks packet_form, which depends on the IsDaily value chosen
  // above.
  start_task(DOY());
}

void LocalNextCard::leave() {
  // A last card still in its pause must not resume and touch the screen after it has been left.
  m_last_card.cancel_all();
  m_reveal.leave();
}

void LocalNextCard::pack_opened() { m_pack_open = true; }

// Gives the first reason that applies, as a view of a string literal that outlives the call. An
// empty view means the tap is taken, so a new reason must not be empty.
std::string_view LocalNextCard::tap_refusal() const {
  if (!m_pack_open) {
    return "the pack is not open yet";
  }
  if (m_revealing_all) {
    return "the rest of the pack is being revealed";
  }
  if (m_last_card_waiting || m_reveal.card_coming()) {
    return "the card is not on show yet";
  }
  return {};
}

// CardReveal has to be told the same form for the preload, each card and the rest of the pack, so
// every call takes it from here. IsDaily must not change after start.
CardReveal::PacketForm LocalNextCard::packet_form() const {
  return IsDaily ? CardReveal::PacketForm::collection_and_number : CardReveal::PacketForm::numbers;
}

void LocalNextCard::SetNextCard() {
  if (const auto refusal = tap_refusal(); !refusal.empty()) {
    log().debug("tap not taken: " + std::string(refusal));
    return;
  }
  // A card that cannot be shown ends the reveal at the earnings, so that a bad packet does not
  // leave the player tapping in vain.
  try {
    reveal_next_card();
  } catch (const std::exception& failure) {
    log().error("the next card could not be shown: " + std::string(failure.what()));
    show_earnings();
  }
}

void LocalNextCard::RevealAll() {
  if (const auto refusal = tap_refusal(); !refusal.empty()) {
    log().debug("reveal all not taken: " + std::string(refusal));
    return;
  }
  start_task(reveal_all());
}

Task<> LocalNextCard::reveal_all() {
  // Raised before the first wait, so that taps and a second reveal-all are refused while the cards
  // are coming.
  m_revealing_all = true;
  play_sound_effect(engine().preferences(), whoopsound);
  try {
    co_await m_reveal.reveal_rest(packet_form());
  } catch (const std::exception& failure) {
    log().error("the rest of the pack could not be shown: " + std::string(failure.what()));
  }
  // The failure is caught above, so this line and the earnings are reached whether or not the
  // cards could be shown.
  m_revealing_all = false;
  show_earnings();
}

void LocalNextCard::reveal_next_card() {
  // No step means that the packet has no card left, and this tap is the one that asks for the
  // earnings.
  const auto step = m_reveal.next_card(packet_form());
  if (!step) {
    show_earnings();
    return;
  }
  const auto& shown = step->card;
  // With 1 remaining the card is shown at once with its sound. With 0 it is the last card, and
  // Wait2f shows it and plays the sound after the pause of 0.8 seconds.
  if (step->remains < 1) {
    // Set before the task starts, so that a tap during the pause is refused instead of jumping to
    // the earnings.
    m_last_card_waiting = true;
    m_last_card.start(Wait2f(shown));
  } else {
    play_sound_effect(engine().preferences(), whoopsound);
  }
  if (DebugMode) {
    screen()
        .get("debugtext")
        .set_text(card_picture_url(engine(), shown.collection_id, shown.number));
    screen()
        .get("debugtext2")
        .set_text(std::to_string(engine().preferences().get_int(keys::k_earns)));
  }
  log().debug(catalogue::card_picture_address(engine().settings().web_backend + "cards/",
                                              shown.collection_id, shown.number));
}

// Takes the card by value because the step it came from is gone when the task resumes after the
// pause.
Task<> LocalNextCard::Wait2f(catalogue::CardEntry card) {
  co_await wait_seconds(k_last_card_pause);
  m_reveal.show_last_card(card, packet_form());
  // Cleared after the card has been put on show, since from here the next tap may lead to the
  // earnings.
  m_last_card_waiting = false;
  play_sound_effect(engine().preferences(), whoopsound);
  screen().get("TapHint").set_text("Tap to see your earnings");
}

void LocalNextCard::show_earnings() {
  auto& preferences = engine().preferences();
  log().debug("earns screen");
  // Nothing of a card runs over the earnings.
  m_last_card.cancel_all();
  // A cancelled Wait2f never reaches the line that clears this flag, so it is cleared here.
  m_last_card_waiting = false;
  m_reveal.end_card_effects();
  start_task(catalogue::LoadXPbar(screen(), preferences, k_LocalNextCard_bar));
  play_state(element(), "hidecard");
  screen().get("RevealAll").hide();
  play_sound_effect(preferences, earnsound);
  // The booster screen drew AD:Random: the offer comes one time in five.
  if (preferences.get_int(keys::k_ad_random) == 0) {
    screen().get("regainwithad").show();
  }
  play_state(screen().get("EarnsMenu"), "showearns");
  screen().get("earn_text").set_text(std::to_string(preferences.get_int(keys::k_earns)) + " $");
  required(confetti, "confetti").set_active(true);
}

void LocalNextCard::gotomenu() { engine().load_screen("Lmenu"); }

Task<> LocalNextCard::DoubleTheEarn_call() { return DoubleTheEarn(); }

// Does its work in double_earnings and waits a frame only when money was paid; a repeated call
// ends at once.
Task<> LocalNextCard::DoubleTheEarn() {
  log().debug("here");
  if (!double_earnings()) {
    co_return;
  }
  co_await next_frame();
}

bool LocalNextCard::double_earnings() {
  // The exchange sets the flag and returns its old value in one step: the first call sees false
  // and pays, each later one sees true and is turned away. The flag is up before the payment
  // starts.
  if (std::exchange(m_doubled, true)) {
    log().debug("the earnings of this pack were doubled already");
    return false;
  }
  credit_double_earnings(engine().preferences(), screen());
  return true;
}

Task<> LocalNextCard::DOY() { co_await m_reveal.preload_packet(packet_form()); }

} // namespace zelvane::local
