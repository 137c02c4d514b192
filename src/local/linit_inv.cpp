/*
 * Shows one page of the local inventory at a time: all cards, ultras only, or the cards still
 * missing. The load operations all go through LoadInvFromColl, which parses a text request, resets
 * the slots and hands over to one of the three views. The collection, the view and the first
 * position shown are remembered between calls, so a paging request need not repeat them. Owned
 * cards are filled in as a chain, one slot starting the next, while missing cards are placed in a
 * single loop.
 */
#include "local/linit_inv.hpp"

#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/parts/completion_view.hpp"
#include "local/card_pictures.hpp"
#include "local/local_inventory_pages.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"

#include <algorithm>
#include <optional>

namespace zelvane::local {

namespace {

// In a request this number stands for the collection shown last, which `previous` holds.
constexpr int k_last_shown = 999;
constexpr int k_mythicals = 905;
// As a page move this value means a jump to the first page, not two pages forward; other values
// are multiplied by the page size.
constexpr int k_first_page = 2;
constexpr float k_slot_gap = 10.0F;
constexpr std::string_view k_no_mythical =
    "no mythical found. You can only get them in <color=red>special packs</color>.";
constexpr std::string_view k_no_card = "no card found.";
constexpr std::string_view k_no_ultra = "no ultra found.";

std::string slot_name(int count) { return "card (" + std::to_string(count) + ")"; }

} // namespace

void LinitInv::describe(ControllerTable<LinitInv>& table) {
  table.operation("LoadInvFromColl", &LinitInv::LoadInvFromColl)
      .operation("LoadUltra", &LinitInv::LoadUltra)
      .operation("LoadMythical", &LinitInv::LoadMythical)
      .operation("LoadMissing", &LinitInv::LoadMissing)
      .field("errorTexture", &LinitInv::errorTexture);
}

// Every load puts the list back to this position, so it has to be read before the first one moves
// `Content`.
void LinitInv::start() { m_list_start = screen().get("Content").position(); }

void LinitInv::LoadInvFromColl(const std::string& collandmultipandultra) {
  const auto request = catalogue::read_inventory_request(collandmultipandultra);
  if (!request) {
    log().warning("no inventory page for \"" + collandmultipandultra + "\"");
    return;
  }
  // The pictures of the page shown so far must not land on this one.
  stop_tasks();
  // A chain stopped halfway leaves a partial sum here, which would make the new list too tall.
  flexibility_height = 0.0F;
  screen().get("ultraselector").show();
  screen().get("backg").show();
  auto& content = screen().get("Content");
  content.set_position(m_list_start);
  screen().get("responder").set_text("loading..");

  // There is no page before the first: moving back from it stays there.
  fromval = request->page_move == k_first_page
                ? 1
                : std::max(1, fromval + k_cards_per_page * request->page_move);

  for (int slot = 0; slot < k_cards_per_page; ++slot) {
    auto& card = screen().get(slot_name(slot));
    card.set_picture("Empty");
    // The missing view darkens the slots it uses, so each is given its own colours back before any
    // view fills it.
    catalogue::show_unlocked_card(card);
  }
  content.show();
  if (request->view == "false") {
    previousultra = "false";
  }
  // A request without a view is plain paging and stays in the missing view; one that names a view
  // leaves it.
  if (!request->view.empty()) {
    m_missing_view = false;
  }
  if (m_missing_view) {
    show_missing(previous);
    return;
  }
  // `previousultra` keeps paging requests, which carry no view, among the ultras. This branch
  // leaves `previous` unchanged, even when the request names another collection.
  if (request->view == "true" || previousultra == "true") {
    GetUltraData(request->collection == k_last_shown ? previous : request->collection);
    return;
  }
  if (request->collection != k_last_shown) {
    previous = request->collection;
  }
  GetData(previous);
}

void LinitInv::LoadMissing() {
  // Set before the load, because the request's empty view leaves the flag alone and the load then
  // branches on it.
  m_missing_view = true;
  previousultra = "false";
  LoadInvFromColl("999,2,");
}

void LinitInv::show_missing(int coll) {
  const auto collection_id = catalogue::collection_id_of_number(coll);
  const auto missing = catalogue::missing_cards(
      collection_id, stored_numbers(engine().preferences(), collection_id));
  show_completion(coll);
  // Turns the one-based `fromval` into an index and caps it at the list's size, so a page past the
  // end gives a count of 0 instead of wrapping the unsigned subtraction below.
  const auto first = std::min(missing.size(), static_cast<std::size_t>(fromval - 1));
  const auto count = std::min(missing.size() - first, static_cast<std::size_t>(k_cards_per_page));
  std::string message;
  if (count == 0) {
    message = missing.empty() ? "no card missing." : "no more missing cards.";
  }
  screen().get("responder").set_text(message);
  for (std::size_t slot = 0; slot < count; ++slot) {
    catalogue::show_locked_card(screen().get(slot_name(static_cast<int>(slot))));
    flexibility_height += screen().get(slot_name(0)).size().y + k_slot_gap;
  }
  set_list_height();
}

void LinitInv::show_completion(int coll) {
  auto& panel = screen().get("Completion");
  const auto collection_id = catalogue::collection_id_of_number(coll);
  // Completion is shown for regular packs only; for other collections, the panel is hidden.
  if (!catalogue::is_regular_pack(collection_id)) {
    panel.hide();
    return;
  }
  panel.show();
  catalogue::show_completion(
      catalogue::completion(collection_id, stored_numbers(engine().preferences(), collection_id)),
      screen().get("CompletionText"), screen().get("CompletionFill"));
}

void LinitInv::LoadUltra() {
  // Names `previous` outright and starts at its first page. The flag set afterwards makes the
  // following page moves show ultras too.
  LoadInvFromColl(std::to_string(previous) + ",2,true");
  previousultra = "true";
}

void LinitInv::LoadMythical() {
  // Goes through the all-cards view, which stores 905 in `previous`, so later page moves stay in
  // this collection.
  LoadInvFromColl(std::to_string(k_mythicals) + ",2,false");
  previousultra = "false";
}

void LinitInv::GetData(int coll) {
  show_completion(coll);
  const auto page = GetCards(engine().preferences(), InventoryView::all_cards,
                             catalogue::collection_id_of_number(coll), fromval);
  log().debug(page);
  show_page(page, coll, coll == k_mythicals ? k_no_mythical : k_no_card);
}

void LinitInv::GetUltraData(int coll) {
  show_completion(coll);
  const auto page = GetCards(engine().preferences(), InventoryView::ultras_only,
                             catalogue::collection_id_of_number(coll), fromval);
  log().debug(page);
  show_page(page, coll, k_no_ultra);
}

void LinitInv::show_page(const std::string& page, int coll, std::string_view empty_message) {
  // An empty page, or one made of bars alone, holds no card.
  if (page.find_first_not_of('|') == std::string::npos) {
    screen().get("responder").set_text(std::string(empty_message));
    return;
  }
  const auto parts = split_at_bars(page);
  LoadNext2cards(0, coll, std::vector<std::string>(parts.begin(), parts.end()));
}

void LinitInv::LoadNext2cards(int count, int coll, std::vector<std::string> cards) {
  // The part before the first bar is skipped: in "|5|9" slot 0 takes part 1, card 5, and slot 1
  // takes part 2, card 9. Running out of parts, or meeting an empty one, ends the page and sets
  // the list height.
  const auto index = static_cast<std::size_t>(count) + 1;
  if (index >= cards.size() || cards[index].empty()) {
    log().debug("here200");
    set_list_height();
    return;
  }
  const auto number = catalogue::parse_positive(cards[index]);
  if (!number) {
    // One damaged entry costs its own slot only: the cards after it still show.
    log().warning("the inventory entry \"" + cards[index] + "\" is no card");
    screen().get(slot_name(count)).set_picture(errorTexture);
    slot_filled(count, coll, std::move(cards));
    return;
  }
  const auto address =
      card_picture_url(engine(), catalogue::collection_id_of_number(coll), *number);
  PictureCallbacks preload;
  // The slot and the next card start as soon as the preload has started.
  preload.on_start = [this, count, coll, address, cards = std::move(cards)]() mutable {
    start_task(show_card_picture(engine(), address, screen().get(slot_name(count)), errorTexture));
    slot_filled(count, coll, std::move(cards));
  };
  start_task(show_card_picture(engine(), address, screen().get("Rescover"), {}, preload));
}

void LinitInv::slot_filled(int count, int coll, std::vector<std::string> cards) {
  // Slot 0 stands for the height of every slot: at 100 high, three cards make 3 * (100 + 10) =
  // 330.
  flexibility_height += screen().get(slot_name(0)).size().y + k_slot_gap;
  screen().get("responder").set_text("");
  if (count + 1 >= k_cards_per_page) {
    screen().get("Content").show();
    set_list_height();
    return;
  }
  LoadNext2cards(count + 1, coll, std::move(cards));
}

void LinitInv::set_list_height() {
  auto& content = screen().get("Content");
  content.set_size({content.size().x, flexibility_height});
  // Starts the next page's sum from zero, once the height has been applied.
  flexibility_height = 0.0F;
}

} // namespace zelvane::local
