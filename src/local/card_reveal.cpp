/*
 * Steps through the stored packet one card at a time, with the counter in the preferences as the
 * only record of how far the reveal has come. `next_card` reads the entry, ends the effects of the
 * card before, plays the new ones, puts the picture on and stores the counter; `reveal_rest`
 * repeats that same step in a loop. The card's picture loads in a task scope of its own, so a
 * newer card can drop it without touching the preload, whose tasks belong elsewhere. `start` must
 * come first, since the other non-static methods work through the owner it stores.
 */
#include "local/card_reveal.hpp"

#include "catalogue/pack_ids.hpp"
#include "catalogue/pack_tables.hpp"
#include "local/card_pictures.hpp"
#include "local/screen_parts.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/controller.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/tasks/awaitables.hpp"
#include "state/preference_keys.hpp"

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

namespace zelvane::local {

namespace {

// What the light rays of a rare card are scaled to; their laid-out size is tiny.
constexpr Vec3 k_rays_shown{822.0F, 2356.0F, 822.0F};
// A width of zero makes the rays vanish while the element itself stays in place for the next rare
// card.
constexpr Vec3 k_rays_hidden{0.0F, 1.0F, 1.0F};
// How long an ultra or a mythical stays on show when the rest of the pack is revealed at once.
constexpr double k_rare_moment = 0.6;
// The loader bar after each pair of pictures but the last, which hides the loader.
constexpr std::array k_loader_fills{0.2F, 0.4F, 0.7F, 1.0F};

// An entry must match the form of its packet: "901*12" is refused among plain numbers, and "12" is
// refused where a collection is expected. Without this test an entry of the wrong form would go
// straight to the parser.
std::optional<catalogue::CardEntry> parse_entry(std::string_view entry, CardReveal::PacketForm form,
                                                std::string_view opened) {
  const bool starred = entry.find('*') != std::string_view::npos;
  if (starred != (form == CardReveal::PacketForm::collection_and_number)) {
    return std::nullopt;
  }
  return catalogue::parse_card_entry(entry, opened);
}

} // namespace

void CardReveal::start(Controller& owner) {
  m_owner = &owner;
  m_card_picture.bind(owner.engine().scheduler(), owner.type().name());
}

void CardReveal::leave() { m_card_picture.cancel_all(); }

catalogue::CardEntry CardReveal::card_of(std::string_view entry, PacketForm form,
                                         std::string_view opened) {
  auto card = parse_entry(entry, form, opened);
  if (!card) {
    throw std::runtime_error("the entry \"" + std::string(entry) + "\" is no card");
  }
  return std::move(*card);
}

std::vector<catalogue::CardEntry> CardReveal::cards_of(std::string_view packet, PacketForm form,
                                                       std::string_view opened) {
  std::vector<catalogue::CardEntry> cards;
  for (const auto entry : catalogue::packet_entries(packet)) {
    // Unreadable entries are skipped here, since the preload only warms the cache; `card_of`
    // throws on the same entry once it is to be revealed.
    if (auto card = parse_entry(entry, form, opened)) {
      cards.push_back(std::move(*card));
    } else {
      log().warning("not preloaded: the entry \"" + std::string(entry) + "\" is no card");
    }
  }
  return cards;
}

std::optional<CardReveal::Step> CardReveal::next_card(PacketForm form) {
  auto& screen = m_owner->screen();
  auto& preferences = m_owner->engine().preferences();
  constexpr int k_cards = catalogue::k_cards_per_pack;
  const int remains = preferences.get_int(keys::k_remains);
  const auto packet = preferences.get_text(keys::k_cardspacket);
  const auto entries = catalogue::packet_entries(packet);
  // The counter runs down while the index runs up: with ten cards to a pack, 10 remaining gives
  // entry 0 and 1 remaining gives entry 9. A counter of 0, one above the pack size or a packet
  // that is too short ends the reveal below.
  const int index = k_cards - remains;
  if (remains < 1 || remains > k_cards || static_cast<std::size_t>(index) >= entries.size()) {
    return std::nullopt;
  }
  const bool carries_collection = form == PacketForm::collection_and_number;
  // May throw, so it comes before anything is stored or shown: a bad entry leaves the collection,
  // the counter and the screen as they were.
  Step step{.card = card_of(entries[static_cast<std::size_t>(index)], form,
                            preferences.get_text(keys::k_coll)),
            .remains = remains - 1};
  if (carries_collection) {
    preferences.set_text(keys::k_coll, step.card.collection_id);
  }
  screen.get("DownerText").set_text(std::to_string(step.remains));
  step.mythical = show_rarity(step.card);
  step.rare = step.mythical || catalogue::is_ultra_text(std::to_string(step.card.number));
  // The last card gets its effects now but stays face down; its face and collection indicator wait
  // for `show_last_card`.
  if (step.remains < 1) {
    play_state(m_owner->element(), "nextlast");
    show_card_back();
  } else {
    if (carries_collection) {
      show_collection_indicator(step.card.collection_id);
    }
    auto& card = screen.get("card");
    // The pop of a mythical plays on the card itself, where `end_card_effects` can finish it;
    // other cards play "next" on the owner's element.
    play_state(step.mythical ? card : m_owner->element(), step.mythical ? "mythicalpops" : "next");
    show_on_card(step.card);
  }
  // Stored after the step is complete, so an exception on the way leaves the counter on the same
  // card.
  preferences.set_int(keys::k_remains, step.remains);
  return step;
}

void CardReveal::show_last_card(const catalogue::CardEntry& card, PacketForm form) {
  show_on_card(card);
  if (form == PacketForm::collection_and_number) {
    show_collection_indicator(card.collection_id);
  }
}

Task<> CardReveal::reveal_rest(PacketForm form) {
  // Ends by itself: each step stores a counter one lower, and at 0 `next_card` returns nothing.
  // Common cards do not wait, so the next step drops their download if it is still running.
  while (const auto step = next_card(form)) {
    if (step->remains < 1) {
      show_last_card(step->card, form);
    }
    if (step->rare) {
      co_await wait_seconds(k_rare_moment);
    }
  }
}

Task<> CardReveal::preload_packet(PacketForm form) {
  auto& preferences = m_owner->engine().preferences();
  const auto packet = preferences.get_text(keys::k_cardspacket);
  log().debug("packet: " + packet);
  co_await preload(cards_of(packet, form, preferences.get_text(keys::k_coll)));
}

bool CardReveal::show_rarity(const catalogue::CardEntry& card) {
  auto& screen = m_owner->screen();
  auto& preferences = m_owner->engine().preferences();
  // The effects belong to the card they came with.
  end_card_effects();
  auto& ultra_rays = screen.get(m_rays.ultra);
  auto& mythical_rays = screen.get(m_rays.mythical);
  const bool mythical = catalogue::is_mythical_collection(card.collection_id);
  // The ultra test comes first: a mythical card whose number also counts as ultra gets the ultra
  // rays and banner, yet the method still returns true for it.
  if (catalogue::is_ultra_text(std::to_string(card.number))) {
    ultra_rays.set_scale(k_rays_shown);
    play_state(screen.get("ultratexts"), "app&slide&close");
    // The flag is set together with the notice, so later ultras find 1 and show the banner without
    // the achievement.
    if (preferences.get_int(keys::k_achieve_firstultra) == 0) {
      preferences.set_int(keys::k_achieve_firstultra, 1);
      auto& notice = screen.get("AchieveNotif");
      notice.show();
      play_state(notice, "newachieve");
    }
  } else if (mythical) {
    mythical_rays.set_scale(k_rays_shown);
  }
  return mythical;
}

void CardReveal::end_card_effects() {
  auto& screen = m_owner->screen();
  screen.get(m_rays.ultra).set_scale(k_rays_hidden);
  screen.get(m_rays.mythical).set_scale(k_rays_hidden);
  for (const auto* name : {"ultratexts", "card"}) {
    if (auto* animator = screen.get(name).animator()) {
      // Finished rather than left running, so that the banner and the pop of the old card do not
      // play on over the new one.
      animator->finish();
    }
  }
  m_card_picture.cancel_all();
  // Reset by hand, because a dropped `show_card_face` does not reach the line that clears it.
  m_card_coming = false;
}

void CardReveal::show_collection_indicator(std::string_view collection_id) {
  auto& screen = m_owner->screen();
  screen.get("ci-text").set_text("from the collection <color=#ffaf>" +
                                 std::string(catalogue::reveal_collection_name(collection_id)) +
                                 "</color>");
  play_state(screen.get("coll-indice"), "all");
}

void CardReveal::remember_card_back() {
  // The exchange lets just the first call through. It must happen before a face is put on, or that
  // face would be kept as the card back.
  if (!std::exchange(m_card_back_kept, true)) {
    m_card_back = m_owner->screen().get("card").picture();
  }
}

void CardReveal::show_on_card(const catalogue::CardEntry& card) {
  remember_card_back();
  // The old download goes before the flag is raised and the new one starts; cancelling after the
  // start would drop the new picture too.
  m_card_picture.cancel_all();
  m_card_coming = true;
  m_card_picture.start(show_card_face(card));
}

Task<> CardReveal::show_card_face(catalogue::CardEntry card) {
  co_await show_picture(std::move(card), m_owner->screen().get("card"),
                        std::string(k_error_picture));
  // Reached once the download task ends, with the picture or the error picture, so a missing card
  // does not leave the flag raised.
  m_card_coming = false;
}

void CardReveal::show_card_back() {
  remember_card_back();
  m_card_picture.cancel_all();
  m_card_coming = false;
  m_owner->screen().get("card").set_picture(m_card_back);
}

Task<> CardReveal::preload(std::vector<catalogue::CardEntry> cards) {
  auto& screen = m_owner->screen();
  if (!cards.empty()) {
    log().debug("first card: " + cards.front().collection_id + " / " +
                std::to_string(cards.front().number));
  }
  auto& rescover = screen.get("Rescover");
  auto& loader_bar = screen.get("darkquid");
  // Cards go in pairs: with ten, `first` runs 0, 2, 4, 6, 8. The first picture of a pair runs as a
  // task of the owner and is not waited for, while the second is awaited; with an odd count the
  // last card is awaited alone.
  for (std::size_t first = 0; first < cards.size(); first += 2) {
    if (first + 1 < cards.size()) {
      // The empty error picture leaves the cover element as it was when a download fails, so
      // nothing shows an error at this stage.
      m_owner->start_task(show_picture(cards[first], rescover, {}));
      co_await show_picture(cards[first + 1], rescover, {});
    } else {
      co_await show_picture(cards[first], rescover, {});
    }
    const auto pair = first / 2;
    // Ten cards make pairs 0 to 4 and the table has four fills, so the bar reaches 1.0 after pair
    // 3. The test keeps pair 4 from reading past the table.
    if (pair < k_loader_fills.size()) {
      loader_bar.set_fill_amount(k_loader_fills.at(pair));
    }
  }
  log().debug("all cards are loaded");
  log().debug("cached !");
  hide_horizontally(screen.get("cardsloader"));
}

Task<> CardReveal::show_picture(catalogue::CardEntry card, Element& target,
                                std::string error_picture) {
  auto& engine = m_owner->engine();
  co_await show_card_picture(engine, card_picture_url(engine, card.collection_id, card.number),
                             target, std::move(error_picture));
}

} // namespace zelvane::local
