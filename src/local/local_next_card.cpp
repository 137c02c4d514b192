#include "local/local_next_card.hpp"

#include "catalogue/card_numbers.hpp"
#include "catalogue/experience_bar.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_tables.hpp"
#include "local/card_pictures.hpp"
#include "local/double_earnings.hpp"
#include "local/screen_parts.hpp"
#include "local/special_packs_ready.hpp"
#include "platform/awaitables.hpp"
#include "platform/element.hpp"
#include "platform/engine.hpp"
#include "platform/key_value_store.hpp"
#include "platform/log.hpp"
#include "platform/screen.hpp"
#include "platform/settings.hpp"
#include "state/preference_keys.hpp"

#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zelvane::local {

namespace {

constexpr int k_cards = catalogue::k_cards_per_pack;
constexpr double k_last_card_pause = 0.8;
// What the light rays of a rare card are scaled to; their laid-out size is tiny.
constexpr Vec3 k_rays_shown{822.0F, 2356.0F, 822.0F};
constexpr Vec3 k_rays_hidden{0.0F, 1.0F, 1.0F};
// The loader bar after each pair of pictures but the last, which hides the loader.
constexpr std::array k_loader_fills{0.2F, 0.4F, 0.7F, 1.0F};

// A packet entry: a card number of the opened collection, or for a special pack collection
// number "*" card number.
LocalNextCard::CardRef card_of(std::string_view entry, bool special, std::string_view opened) {
  if (!special) {
    return {std::string(opened), std::string(entry)};
  }
  const auto star = entry.find('*');
  if (star == std::string_view::npos) {
    throw std::runtime_error("the special entry \"" + std::string(entry) + "\" has no collection");
  }
  return {"00" + std::string(entry.substr(0, star)), std::string(entry.substr(star + 1))};
}

Element& required(Element* element, std::string_view field) {
  if (element == nullptr) {
    throw std::runtime_error("LocalNextCard has no " + std::string(field) + " set in the screen");
  }
  return *element;
}

} // namespace

void LocalNextCard::describe(ControllerTable<LocalNextCard>& table) {
  table.operation("SetNextCard", &LocalNextCard::SetNextCard)
      .operation("gotomenu", &LocalNextCard::gotomenu)
      .operation("DoubleTheEarn_call", &LocalNextCard::DoubleTheEarn_call)
      .field("DebugMode", &LocalNextCard::DebugMode)
      .field("whoopsound", &LocalNextCard::whoopsound)
      .field("earnsound", &LocalNextCard::earnsound)
      .field("confetti", &LocalNextCard::confetti);
}

void LocalNextCard::start() {
  m_card_picture.bind(engine().scheduler(), type().name());
  auto& preferences = engine().preferences();
  const auto coll = preferences.get_text(keys::k_coll);
  log().debug("COLL: " + coll);
  // COLL follows the cards of a special pack; the opening id stays here for "open again".
  preferences.set_text(keys::k_realcoll, coll);
  screen().get("debuglogs").set_active(DebugMode);
  if (catalogue::is_special_pack(coll)) {
    IsDaily = true;
    log().debug("Debugg / in special mode.");
    hide_horizontally(screen().get("reopen"));
    screen()
        .get("reopen-Text")
        .set_text("Open again (" + std::to_string(special_packs_left(preferences, coll)) + ")");
  } else {
    hide_horizontally(screen().get("specialreopen"));
  }
  required(confetti, "confetti").set_active(false);
  start_task(DOY());
}

void LocalNextCard::leave() { m_card_picture.cancel_all(); }

void LocalNextCard::SetNextCard() {
  try {
    reveal_next_card();
  } catch (const std::exception& failure) {
    log().error("the next card could not be shown: " + std::string(failure.what()));
    show_earnings();
  }
}

void LocalNextCard::reveal_next_card() {
  auto& preferences = engine().preferences();
  auto& card = screen().get("card");
  if (!std::exchange(m_card_back_kept, true)) {
    m_card_back = card.picture();
  }
  const int remains = preferences.get_int(keys::k_remains);
  const auto packet = preferences.get_text(keys::k_cardspacket);
  const auto entries = catalogue::packet_entries(packet);
  const int index = k_cards - remains;
  if (remains < 1 || remains > k_cards || static_cast<std::size_t>(index) >= entries.size()) {
    show_earnings();
    return;
  }
  const auto entry = entries[static_cast<std::size_t>(index)];
  const auto shown = card_of(entry, IsDaily, preferences.get_text(keys::k_coll));
  if (!catalogue::parse_positive(shown.number)) {
    throw std::runtime_error("the entry \"" + std::string(entry) + "\" is no card");
  }
  if (IsDaily) {
    preferences.set_text(keys::k_coll, shown.collection_id);
  }
  const auto& coll = shown.collection_id;
  screen().get("DownerText").set_text(std::to_string(remains - 1));

  // The rays belong to the card they came with.
  auto& ultra_rays = screen().get("LightRaysULTRA");
  auto& mythical_rays = screen().get("LightRaysMYTHICAL");
  ultra_rays.set_scale(k_rays_hidden);
  mythical_rays.set_scale(k_rays_hidden);
  const bool mythical = coll.starts_with(catalogue::k_mythical_collection_prefix);
  if (catalogue::is_ultra_text(shown.number)) {
    ultra_rays.set_scale(k_rays_shown);
    play_state(screen().get("ultratexts"), "app&slide&close");
    if (preferences.get_int(keys::k_achieve_firstultra) == 0) {
      preferences.set_int(keys::k_achieve_firstultra, 1);
      auto& notice = screen().get("AchieveNotif");
      notice.show();
      play_state(notice, "newachieve");
    }
  } else if (mythical) {
    mythical_rays.set_scale(k_rays_shown);
  }

  if (remains - 1 < 1) {
    play_state(element(), "nextlast");
    // The last card waits face down.
    m_card_picture.cancel_all();
    card.set_picture(m_card_back);
    start_task(Wait2f(shown.number));
  } else {
    if (IsDaily) {
      show_collection_indicator();
    }
    play_state(mythical ? card : element(), mythical ? "mythicalpops" : "next");
    play_sound(whoopsound);
    show_on_card(shown);
  }

  const auto number = *catalogue::parse_positive(shown.number);
  if (DebugMode) {
    screen().get("debugtext").set_text(card_picture_url(engine(), coll, number));
    screen().get("debugtext2").set_text(std::to_string(preferences.get_int(keys::k_earns)));
  }
  log().debug(
      catalogue::card_picture_address(engine().settings().web_backend + "cards/", coll, number));
  preferences.set_int(keys::k_remains, remains - 1);
}

Task<> LocalNextCard::Wait2f(std::string nextcard) {
  co_await wait_seconds(k_last_card_pause);
  const auto coll = engine().preferences().get_text(keys::k_coll);
  show_on_card({coll, std::move(nextcard)});
  play_sound(whoopsound);
  if (IsDaily) {
    show_collection_indicator();
  }
}

void LocalNextCard::show_on_card(CardRef card) {
  m_card_picture.cancel_all();
  m_card_picture.start(
      show_card(std::move(card), screen().get("card"), std::string(k_error_picture)));
}

void LocalNextCard::show_collection_indicator() {
  const auto coll = engine().preferences().get_text(keys::k_coll);
  screen().get("ci-text").set_text("from the collection <color=#ffaf>" +
                                   std::string(catalogue::reveal_collection_name(coll)) +
                                   "</color>");
  play_state(screen().get("coll-indice"), "all");
}

void LocalNextCard::show_earnings() {
  auto& preferences = engine().preferences();
  log().debug("earns screen");
  start_task(catalogue::LoadXPbar(screen(), preferences, catalogue::k_LocalNextCard_bar));
  play_state(element(), "hidecard");
  play_sound(earnsound);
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

Task<> LocalNextCard::DoubleTheEarn() {
  log().debug("here");
  if (!double_earnings()) {
    co_return;
  }
  co_await next_frame();
}

bool LocalNextCard::double_earnings() {
  if (std::exchange(m_doubled, true)) {
    log().debug("the earnings of this pack were doubled already");
    return false;
  }
  credit_double_earnings(engine().preferences(), screen());
  return true;
}

Task<> LocalNextCard::DOY() {
  auto& preferences = engine().preferences();
  const auto packet = preferences.get_text(keys::k_cardspacket);
  const auto opened = preferences.get_text(keys::k_coll);
  std::vector<CardRef> cards;
  for (const auto entry : catalogue::packet_entries(packet)) {
    try {
      cards.push_back(card_of(entry, IsDaily, opened));
    } catch (const std::exception& failure) {
      log().warning(std::string("not preloaded: ") + failure.what());
    }
  }
  log().debug("packet: " + packet);
  if (!cards.empty()) {
    log().debug("first card: " + cards.front().collection_id + " / " + cards.front().number);
  }
  auto& rescover = screen().get("Rescover");
  auto& loader_bar = screen().get("darkquid");
  // Two at a time; the second of each pair decides when the next pair starts.
  for (std::size_t first = 0; first < cards.size(); first += 2) {
    if (first + 1 < cards.size()) {
      start_task(show_card(cards[first], rescover, {}));
      co_await show_card(cards[first + 1], rescover, {});
    } else {
      co_await show_card(cards[first], rescover, {});
    }
    const auto pair = first / 2;
    if (pair < k_loader_fills.size()) {
      loader_bar.set_fill_amount(k_loader_fills.at(pair));
    }
  }
  log().debug("all cards are loaded");
  log().debug("cached !");
  hide_horizontally(screen().get("cardsloader"));
}

Task<> LocalNextCard::show_card(CardRef card, Element& target, std::string error_picture) {
  const auto number = catalogue::parse_positive(card.number);
  if (!number) {
    log().warning("no picture for the card \"" + card.number + "\"");
    co_return;
  }
  co_await show_card_picture(engine(), card_picture_url(engine(), card.collection_id, *number),
                             target, std::move(error_picture));
}

} // namespace zelvane::local
