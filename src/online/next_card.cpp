/*
 * Drives the reveal from the stored opening result to the earnings view. The id read in start sets
 * the pack kind, and the kind fixes the packet form that m_reveal gets for preloading, single taps
 * and the full reveal. A tap enters through SetNextCard, where running out of cards raises an
 * exception that is the normal way on to show_earnings. RevealAll reaches the same end through a
 * task that keeps taps out while it runs. Music fades, the last card's pause and the doubling
 * request are tasks too, so the flags they depend on are set before the first wait.
 */
#include "online/next_card.hpp"

#include "backend/backend_request.hpp"
#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/parts/experience_bar.hpp"
#include "catalogue/parts/number_animation.hpp"
#include "local/screen_parts.hpp"
#include "online/music_fade.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/tasks/awaitables.hpp"
#include "state/preference_keys.hpp"
#include "state/settings.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace zelvane::online {

namespace {

using local::CardReveal;
using local::play_sound_effect;
using local::play_state;

// Seconds between the tap for the last card and its appearance in Wait2f.
constexpr double k_last_card_pause = 0.8;
// The music is lowered under the reveal, and further under the earnings.
constexpr float k_reveal_volume = 0.167F;
constexpr float k_reveal_fade = 1.0F;
constexpr float k_earnings_volume = 0.08F;
constexpr float k_earnings_fade = 1.5F;
constexpr float k_count_up = 1.0F;
constexpr Colour k_doubled_colour{0.9562264F, 0.8324433F, 0.0F, 1.0F};
constexpr std::array<std::string_view, 5> k_special_ids{"901", "902", "903", "904", "905"};

// Matches whole ids only and decides which open-again control stays. The packet form does not
// depend on it: that goes by IsSpecial, which is set from the id's prefix.
bool is_special_opening(std::string_view coll) {
  return std::ranges::find(k_special_ids, coll) != k_special_ids.end();
}

// Turns a field left empty in the screen into an exception that names it. start calls it for the
// confetti, so the gap shows when the screen opens and not first at the earnings.
Element& required(Element* element, std::string_view field) {
  if (element == nullptr) {
    throw std::runtime_error("NextCard has no " + std::string(field) + " set in the screen");
  }
  return *element;
}

} // namespace

const catalogue::ExperienceBarVariant k_NextCard_bar{
    .form = catalogue::ExperienceBarForm::reveal,
    .level_key = keys::k_level,
    .experience_key = keys::k_xp,
    .target_key = keys::k_afterxp,
    .bar = "liquid",
    .level_text = "level_text",
    .style = catalogue::LevelTextStyle::level,
    .extra = catalogue::ExperienceBarExtra::store_online_level};

void NextCard::describe(ControllerTable<NextCard>& table) {
  table.operation("SetNextCard", &NextCard::SetNextCard)
      .operation("RevealAll", &NextCard::RevealAll)
      .operation("gotomenu", &NextCard::gotomenu)
      .field("whoopsound", &NextCard::whoopsound)
      .field("earnsound", &NextCard::earnsound)
      .field("whooshwait", &NextCard::whooshwait)
      .field("confetti", &NextCard::confetti);
}

void NextCard::start() {
  m_reveal.start(*this);
  auto& preferences = engine().preferences();
  if (preferences.get_int(keys::k_se_music) == 1) {
    if (auto* music = screen().find("AudioManager/Music");
        music != nullptr && music->audio_source() != nullptr) {
      // m_music stays null when the music is off or absent, and ReduceVolume then does nothing, so
      // callers need no check of their own.
      m_music = music->audio_source();
      ReduceVolume(k_reveal_volume, k_reveal_fade);
    } else {
      log().warning("no music on " + screen().name() + " to lower");
    }
  }
  // Read once and kept, because the stored id changes while cards are shown; the pack kind below
  // must come from the id that was opened.
  realcoll = preferences.get_text(keys::k_coll);
  // COLL follows the cards of a daily or special pack; open-again needs the bought id.
  preferences.set_text(keys::k_realcoll, realcoll);
  log().debug(realcoll);
  if (is_special_opening(realcoll)) {
    local::hide_horizontally(screen().get("reopen"));
    // The number in brackets is the stored wave less one: a stored 4 reads "Open again (3)".
    screen()
        .get("reopen-Text")
        .set_text("Open again (" + std::to_string(preferences.get_int(keys::k_currentwave) - 1) +
                  ")");
  } else {
    local::hide_horizontally(screen().get("specialreopen"));
  }
  IsDaily = realcoll == catalogue::k_daily_pack_id;
  IsSpecial = realcoll.starts_with(catalogue::k_special_id_prefix);
  required(confetti, "confetti").set_active(false);
  // Comes after the two flags, since the preload asks packet_form for the layout they select.
  start_task(DOY());
}

void NextCard::leave() { m_reveal.leave(); }

// Preload, tap, last card and full reveal all take the form from here, so they read the stored
// packet in the same way.
CardReveal::PacketForm NextCard::packet_form() const {
  return cards_carry_collection() ? CardReveal::PacketForm::collection_and_number
                                  : CardReveal::PacketForm::numbers;
}

// An exception from reveal_next_card means the cards are used up or could not be read; either way
// the player moves on to the earnings and is not left stuck on a card.
void NextCard::SetNextCard() {
  if (m_revealing_all) {
    log().debug("tap not taken: the rest of the pack is being revealed");
    return;
  }
  try {
    reveal_next_card();
  } catch (const std::exception& failure) {
    log().debug(failure.what());
    show_earnings();
  }
}

void NextCard::RevealAll() {
  if (!m_revealing_all) {
    start_task(reveal_all());
  }
}

// The flag is raised before the wait, so taps and a second RevealAll are turned away during it. A
// failed reveal is only logged: the flag is still lowered and the earnings still appear.
Task<> NextCard::reveal_all() {
  m_revealing_all = true;
  play_sound_effect(engine().preferences(), whoopsound);
  try {
    co_await m_reveal.reveal_rest(packet_form());
  } catch (const std::exception& failure) {
    log().debug(failure.what());
  }
  m_revealing_all = false;
  show_earnings();
}

void NextCard::reveal_next_card() {
  auto& preferences = engine().preferences();
  const auto step = m_reveal.next_card(packet_form());
  if (!step) {
    throw std::runtime_error("no card left to show");
  }
  // With nothing left after this card, it is held back: the sound and the LE_1 state play now, and
  // Wait2f shows the card 0.8 seconds later. Earlier cards get their sound at once.
  if (step->remains < 1) {
    play_sound_effect(preferences, whooshwait);
    play_state(screen().get("Editor"), "LE_1");
    start_task(Wait2f(step->card));
  } else {
    play_sound_effect(preferences, whoopsound);
  }
  log().debug(catalogue::card_picture_address(engine().settings().card_images,
                                              step->card.collection_id, step->card.number));
}

// Takes the card by value because the step it comes from is gone once reveal_next_card returns,
// while this task is still waiting.
Task<> NextCard::Wait2f(catalogue::CardEntry card) {
  co_await wait_seconds(k_last_card_pause);
  m_reveal.show_last_card(card, packet_form());
  play_sound_effect(engine().preferences(), whoopsound);
}

// Reached from a tap after the last card or from the end of reveal_all. It starts the fade, the
// bar and the count-up as separate tasks, so they run side by side.
void NextCard::show_earnings() {
  auto& preferences = engine().preferences();
  ReduceVolume(k_earnings_volume, k_earnings_fade);
  log().debug("earns screen");
  start_task(catalogue::LoadXPbar(screen(), preferences, k_NextCard_bar));
  play_state(element(), "hidecard");
  screen().get("RevealAll").hide();
  play_sound_effect(preferences, earnsound);
  // The booster screen drew AD:Random: the offer comes one time in five.
  if (preferences.get_int(keys::k_ad_random) == 0) {
    screen().get("regainwithad").show();
  }
  play_state(screen().get("EarnsMenu"), "showearns");
  // Counts from 0 to the stored earnings in one second, with " $" as the suffix.
  StartNumberAnimation(0, preferences.get_int(keys::k_earns), k_count_up, " $");
  required(confetti, "confetti").set_active(true);
  // A daily pack cannot be bought again from here.
  if (IsDaily) {
    screen().get("reopen").set_active(false);
  }
}

void NextCard::StartNumberAnimation(int startNumber, int endNumber, float duration,
                                    std::string extra) {
  catalogue::StartNumberAnimation(*this, screen().get("earn_text"), catalogue::NumberStyle::plain,
                                  startNumber, endNumber, duration, std::move(extra));
}

// Starts from the volume the music has now, so a fade begins without a jump, wherever an earlier
// one left it.
void NextCard::ReduceVolume(float targetVolume, float duration) {
  if (m_music != nullptr) {
    start_task(ChangeVolume(engine(), *m_music, m_music->volume(), targetVolume, duration));
  }
}

// The direction follows from the target alone, so raising and lowering share one fade.
void NextCard::IncreaseVolume(float targetVolume, float duration) {
  ReduceVolume(targetVolume, duration);
}

void NextCard::gotomenu() {
  if (IsDaily) {
    engine().preferences().set_text(keys::k_g_goto, "Profile");
  }
  engine().load_screen("menu1.1");
}

// The amount sent is the stored earnings of this pack. The web form below differs in its address
// and in calling the amount "a"; both end in double_the_earnings and so share its single request.
Task<> NextCard::FS_DoubleTheEarn() {
  const auto sum = std::to_string(engine().preferences().get_int(keys::k_earns));
  co_await double_the_earnings(
      backend::cloud_address(engine().settings(), "double",
                             backend::Query()
                                 .add("token", engine().credentials().get_text(keys::k_token))
                                 .add("sum", sum)));
}

Task<> NextCard::DoubleTheEarn() {
  const auto sum = std::to_string(engine().preferences().get_int(keys::k_earns));
  co_await double_the_earnings(backend::web_address(
      engine().settings(), "double.php",
      backend::Query().add("token", engine().credentials().get_text(keys::k_token)).add("a", sum)));
}

Task<> NextCard::double_the_earnings(std::string address) {
  log().debug("here");
  // exchange sets the flag and returns its old value: the first call sees false and goes on, a
  // later one sees true and stops, even while the first is still waiting. A failed request leaves
  // the flag set.
  if (std::exchange(m_double_asked, true)) {
    log().debug("the earnings of this pack were asked to be doubled already");
    co_return;
  }
  const auto answer = co_await backend::get(engine(), std::move(address));
  log().debug(answer.body);
  // The backend is the judge: only money it paid is shown.
  if (answer.failed()) {
    log().warning("the earnings were not doubled (" + answer.error + ")");
    co_return;
  }
  auto& earnings = screen().get("earn_text");
  // Only the label changes, the stored earnings do not: a stored 250 is shown as "500 $".
  earnings.set_text(std::to_string(2 * engine().preferences().get_int(keys::k_earns)) + " $");
  earnings.set_colour(k_doubled_colour);
}

Task<> NextCard::DOY() { co_await m_reveal.preload_packet(packet_form()); }

} // namespace zelvane::online
