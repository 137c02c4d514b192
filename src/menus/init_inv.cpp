/*
 * Runs the inventory screen: a row of collection buttons and ten card slots that show a collection
 * page, its ultras or its missing cards. A press reaches `load`, which stops running work, then
 * requests the collection or shows ultras from the kept answer. That answer lives in the
 * preferences beside the current collection's number, and paging, the ultra view and the missing
 * view all read it. Pictures load as a chain in which each started slot sets off the next, until
 * `end_list` sets the list's height.
 */
#include "menus/init_inv.hpp"

#include "backend/backend_request.hpp"
#include "catalogue/card_numbers.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/parts/completion_view.hpp"
#include "menus/cards_answer.hpp"
#include "menus/cards_request.hpp"
#include "menus/collection_buttons.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/engine/screen.hpp"
#include "platform/net/picture_downloader.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/owned_figures.hpp"
#include "state/preference_keys.hpp"
#include "state/settings.hpp"

namespace zelvane::menus {

namespace {

// In a request this number stands for the collection now open, whose real number is under
// `k_l_previous`.
constexpr int k_current_collection = 999;
// A page move of this value means "from the start", not two pages on; other moves are counted in
// pages.
constexpr int k_first_page = 2;
constexpr float k_slot_gap = 10.0F;
constexpr Vec3 k_buttons_aside{2500.0F, 0.0F, 0.0F};
constexpr Vec3 k_list_loading{0.0F, -10500.0F, 0.0F};
constexpr Vec3 k_list_top{0.0F, -10000.0F, 0.0F};
constexpr Colour k_selector_lit{239.0F / 255.0F, 1.0F, 104.0F / 255.0F, 1.0F};
// Buttons stand in rows of four under the row's top-left corner.
constexpr int k_buttons_per_row = 4;
constexpr float k_button_pitch_x = 270.0F;
constexpr float k_button_pitch_y = 105.0F;
constexpr float k_row_start_x = -405.0F;
// The width the row of buttons is given for n buttons: 120 + 308.71 n.
constexpr float k_row_margin = 120.0F;
constexpr float k_button_width = 308.71F;

std::string slot_name(int count) { return "card (" + std::to_string(count) + ")"; }

// The separator is left out while the text is still empty: "12+1" and "15+2" give "12+1|15+2".
std::string joined(const std::vector<std::string>& parts, char separator) {
  std::string text;
  for (const auto& part : parts) {
    if (!text.empty()) {
      text += separator;
    }
    text += part;
  }
  return text;
}

} // namespace

void InitInv::describe(ControllerTable<InitInv>& table) {
  table.operation("LoadInvFromColl", &InitInv::LoadInvFromColl)
      .operation("LoadUltra", &InitInv::LoadUltra)
      .operation("LoadMissing", &InitInv::LoadMissing)
      .operation("LoadNewPage", &InitInv::LoadNewPage)
      .operation("GetData", &InitInv::GetData)
      .operation("GetUltraData", &InitInv::GetUltraData)
      .field("fromval", &InitInv::fromval)
      .field("previousultra", &InitInv::previousultra)
      .field("errorTexture", &InitInv::errorTexture)
      .field("globalindex", &InitInv::globalindex)
      .field("collectionbutton", &InitInv::collectionbutton)
      .field("contentTransform", &InitInv::contentTransform)
      .field("CachedPaging", &InitInv::CachedPaging);
}

void InitInv::start() {
  screen().get("realcontent2").set_position(k_buttons_aside);
  // Only a controller with a button template builds the row and resets the shared preferences; the
  // others on the screen stop here.
  if (collectionbutton.empty()) {
    return;
  }
  engine().preferences().set_int(keys::k_l_previous, 0);
  // The kept answer is that of the current collection, and there is none yet.
  keep_collection({});
  LoadPacks();
}

// Several of these controllers can be on one screen, but the page's state and tasks must live in
// one of them. That is the first with a button template; without any, the caller serves itself.
InitInv& InitInv::page_owner() {
  for (auto* controller : screen().controllers()) {
    auto* inventory = dynamic_cast<InitInv*>(controller);
    if (inventory != nullptr && !inventory->collectionbutton.empty()) {
      return *inventory;
    }
  }
  return *this;
}

void InitInv::LoadPacks() {
  const auto buttons = collection_buttons(engine().preferences().get_text(keys::k_stockcache));
  log().debug("collection buttons from the pack list: " + std::to_string(buttons.size()));
  for (std::size_t place = 0; place < buttons.size(); ++place) {
    LoadPack(buttons[place], place);
  }
  // With no buttons `LoadPack` is not called and does not check the content, so it can still be
  // null here. Two buttons give a width of 120 + 617.42 = 737.42.
  if (contentTransform != nullptr) {
    contentTransform->set_size({k_row_margin + k_button_width * static_cast<float>(buttons.size()),
                                contentTransform->size().y});
  }
  screen().get("realcontent2").set_position(k_buttons_aside);
}

// The button in place 5 comes to column 1 of row 1, at x = -405 + 270 = -135 and y = -105.
void InitInv::LoadPack(const CollectionButton& button, std::size_t place) {
  if (contentTransform == nullptr) {
    throw EngineError("InitInv: the main controller has no contentTransform");
  }
  auto& copy = screen().instantiate(collectionbutton, *contentTransform);
  const auto column = static_cast<float>(place % k_buttons_per_row);
  // Whole rows: the button's row is the integer quotient, and only then a distance.
  const std::size_t row_index = place / k_buttons_per_row;
  const auto row = static_cast<float>(row_index);
  copy.set_position({k_row_start_x + k_button_pitch_x * column, -k_button_pitch_y * row, 0.0F});
  copy.set_name("collection " + button.id);
  auto* label = copy.find("Text");
  auto* checker = copy.find("checker");
  // The hidden half of the button is its "checker" text: it holds the argument that
  // `LoadInvFromColl` reads back when the button is pressed.
  if (label != nullptr && checker != nullptr) {
    label->set_text(button.name);
    checker->set_text(button.argument);
  }
  log().debug("pack added name:" + button.name);
}

void InitInv::LoadInvFromColl(const std::string& collandmultipandultra) {
  auto argument = collandmultipandultra;
  // The word "checker" asks for the argument stored in this controller's own element, so it has to
  // be read here, before the call passes to the page owner.
  if (argument == "checker") {
    auto* checker = element().find("checker");
    argument = checker != nullptr ? checker->text() : std::string();
  }
  page_owner().load(argument);
}

// Opens the page that `argument` names, as collection, page move and view. An argument that does
// not read leaves the shown page alone, though the ultra flag is already cleared by then.
void InitInv::load(const std::string& argument) {
  auto& preferences = engine().preferences();
  preferences.set_int(keys::k_l_is_ultra_view, 0);
  const auto request = catalogue::read_inventory_request(argument);
  if (!request) {
    log().warning("no inventory page for \"" + argument + "\"");
    return;
  }
  // The requests and pictures of the page shown so far must not land on this one.
  stop_tasks();
  m_missing_from.reset();
  flexibility_height = 0.0F;
  screen().get("ultraselector").set_colour(k_selector_lit);
  screen().get("backg").show();
  screen().get("Content").set_position(k_list_loading);
  screen().get("responder").set_text("loading..");

  // The web form's start position counts from 1: the first page sets 1, and a move of 1 from there
  // gives 11.
  fromval =
      request->page_move == k_first_page ? 1 : fromval + k_cards_per_page * request->page_move;
  empty_slots();
  screen().get("Content").show();

  // Only the view "false" ends a lasting ultra view. "context" matches neither "true" nor "false",
  // so paging stays in whichever view was open.
  if (request->view == "false") {
    previousultra = "false";
  }
  const int previous = preferences.get_int(keys::k_l_previous);
  if (request->view == "true" || previousultra == "true") {
    // The ultra view leaves `k_l_previous` as it is, because the kept answer still belongs to that
    // collection.
    FS_GetUltraData(request->collection == k_current_collection ? previous : request->collection);
    return;
  }
  const int coll = request->collection == k_current_collection ? previous : request->collection;
  // The number is stored before the request starts, so that paging and the missing view name the
  // collection being loaded.
  if (coll != previous) {
    preferences.set_int(keys::k_l_previous, coll);
  }
  start_task(FS_GetData(coll));
}

void InitInv::LoadUltra() {
  auto& owner = page_owner();
  if (&owner != this) {
    owner.LoadUltra();
    return;
  }
  log().debug("ultra view");
  // `load` clears the ultra flag, so the flag is set after it; set before, it would be lost and
  // paging would take the ultras for an ordinary page.
  load(std::to_string(engine().preferences().get_int(keys::k_l_previous)) + ",2,true");
  previousultra = "true";
  engine().preferences().set_int(keys::k_l_is_ultra_view, 1);
}

// Moves by `index` pages in one of three ways: through the missing cards while that view is open,
// by a new request when `CachedPaging` is off, or by cutting ten more entries from the kept
// answer.
void InitInv::LoadNewPage(int index) {
  auto& owner = page_owner();
  if (&owner != this) {
    owner.LoadNewPage(index);
    return;
  }
  if (m_missing_from) {
    const auto moved = static_cast<std::ptrdiff_t>(*m_missing_from) +
                       static_cast<std::ptrdiff_t>(k_cards_per_page) * index;
    // A move before the first missing card is ignored; one past the end is taken back in
    // `show_missing_page`.
    if (moved >= 0) {
      m_missing_from = static_cast<std::size_t>(moved);
      show_missing_page();
    }
    return;
  }
  if (!CachedPaging) {
    CleanUpTheScene();
    load(index == -1 ? "999,-1,context" : "999,1,context");
    return;
  }
  auto& preferences = engine().preferences();
  // `globalindex` counts entries of the whole kept answer, so a move here would put ordinary cards
  // in place of the ultras.
  if (preferences.get_int(keys::k_l_is_ultra_view) != 0) {
    return;
  }
  const int moved = globalindex + k_cards_per_page * index;
  auto page_entries = GetCards(preferences.get_text(keys::k_fs_collection), moved);
  const auto page = split_entries(page_entries);
  // The empty test is needed beside the other, as an empty list splits into a valid empty page.
  // From `globalindex` 0 a move of -1 asks for entry -10, gets nothing, and the shown page stays
  // untouched.
  if (page_entries.empty() || !page) {
    return;
  }
  globalindex = moved;
  cards = std::move(page_entries);
  // The old page's chain must end before the slots are emptied, or its next callback would fill
  // them again.
  stop_tasks();
  CleanUpTheScene();
  LoadNextCard(0, preferences.get_int(keys::k_l_previous), page->numbers, page->multipliers);
}

void InitInv::CleanUpTheScene() {
  screen().get("ultraselector").show();
  screen().get("backg").show();
  auto& content = screen().get("Content");
  content.set_position(k_list_top);
  content.hide();
  screen().get("responder").set_text("loading..");
  empty_slots();
  content.show();
}

void InitInv::empty_slots() {
  for (int slot = 0; slot < k_cards_per_page; ++slot) {
    auto& element = screen().get(slot_name(slot));
    element.set_picture("Empty");
    // The missing view gives slots the locked look, which a new picture alone need not undo.
    catalogue::show_unlocked_card(element);
    // A multiplier left under an empty slot would belong to a card of another page.
    if (auto* multiplier = element.find("down/multip")) {
      multiplier->set_text({});
    }
  }
}

// Stores the whole answer and, beside it, the entries of the page in `cards`, which the caller
// must have set first. An empty body clears both.
void InitInv::keep_collection(const std::string& body) {
  auto& preferences = engine().preferences();
  preferences.set_text(keys::k_fs_collection, body);
  preferences.set_text(keys::k_fs_cards, body.empty() ? std::string() : joined(cards, '|'));
}

// Requests a collection's cards and shows its first page when the answer is in. The list stays
// hidden meanwhile, and `show_first_page` brings it back.
Task<> InitInv::FS_GetData(int coll) {
  auto& content = screen().get("Content");
  content.hide();
  log().debug("cards of collection " + std::to_string(coll));
  // Until its answer is in, paging and the ultra view have nothing of this collection.
  cards.clear();
  keep_collection({});
  const auto collection_id = catalogue::collection_id_of_number(coll);
  const auto answer = co_await backend::get(engine(), cards_address(engine(), collection_id));
  log().debug("center2gen_v0?call=getcards&params=" + collection_id);
  // An empty answer is a collection without cards: it gives an empty list of numbers here, yet no
  // first page below, so the completion can be shown beside "0 card". A failed request gives no
  // numbers and hides the panel.
  show_completion(coll, answer.succeeded() ? answer_numbers(answer.body) : std::nullopt);
  if (!answer.succeeded() || !show_first_page(answer.body, coll)) {
    screen().get("responder").set_text("0 card");
  }
  content.set_position(k_list_top);
}

// Returns false before anything is changed when the answer does not read, so the caller can put up
// its message.
bool InitInv::show_first_page(const std::string& body, int coll) {
  if (!is_cards_answer(body)) {
    return false;
  }
  auto first = GetCards(body, 0);
  const auto page = split_entries(first);
  if (!page) {
    return false;
  }
  // `cards` is filled before `keep_collection`, which joins it into the second preference.
  cards = std::move(first);
  globalindex = 0;
  keep_collection(body);
  screen().get("Content").show();
  LoadNextCard(0, coll, page->numbers, page->multipliers);
  return true;
}

void InitInv::show_completion(int coll, const std::optional<std::vector<int>>& owned) {
  auto& panel = screen().get("Completion");
  const auto collection_id = catalogue::collection_id_of_number(coll);
  // Without readable numbers, or for a collection that is no regular pack, the panel is hidden and
  // the stored figure is left as it was.
  if (!owned || !catalogue::is_regular_pack(collection_id)) {
    panel.hide();
    return;
  }
  panel.show();
  const auto completion = catalogue::completion(collection_id, *owned);
  catalogue::show_completion(completion, screen().get("CompletionText"),
                             screen().get("CompletionFill"));
  state::keep_owned_figure(engine().preferences(), collection_id, completion);
}

void InitInv::LoadMissing() {
  auto& owner = page_owner();
  if (&owner != this) {
    owner.LoadMissing();
    return;
  }
  stop_tasks();
  // A value here, even 0, turns `LoadNewPage` to the missing cards until `load` resets it.
  m_missing_from = 0;
  show_missing_page();
}

// Needs `m_missing_from` to be set, as both callers make sure. Owned cards come from the kept
// answer, and one that is empty or does not read counts as owning none.
void InitInv::show_missing_page() {
  auto& preferences = engine().preferences();
  const auto collection_id =
      catalogue::collection_id_of_number(preferences.get_int(keys::k_l_previous));
  const auto owned = answer_numbers(preferences.get_text(keys::k_fs_collection));
  const auto missing = catalogue::missing_cards(collection_id, owned.value_or(std::vector<int>{}));
  // A page past the last stays on the last one that has cards.
  if (*m_missing_from >= missing.size() && *m_missing_from >= k_cards_per_page) {
    *m_missing_from -= k_cards_per_page;
    return;
  }
  empty_slots();
  auto& content = screen().get("Content");
  content.set_position(k_list_top);
  content.show();
  // With 23 missing cards and a start of 20, three slots are locked. The inner minimum keeps the
  // unsigned subtraction from wrapping when the start lies past the end.
  const auto count = std::min(missing.size() - std::min(missing.size(), *m_missing_from),
                              static_cast<std::size_t>(k_cards_per_page));
  for (std::size_t slot = 0; slot < count; ++slot) {
    catalogue::show_locked_card(screen().get(slot_name(static_cast<int>(slot))));
  }
  screen().get("responder").set_text(missing.empty() ? "no card missing." : "");
}

// Shows the ultras without a request, from the kept answer alone; for another collection than the
// current one there is nothing to read.
void InitInv::FS_GetUltraData(int coll) {
  auto& preferences = engine().preferences();
  // The kept answer belongs to the current collection only.
  const auto kept = coll == preferences.get_int(keys::k_l_previous)
                        ? preferences.get_text(keys::k_fs_collection)
                        : std::string();
  // An empty answer would not read in `ultra_cards` and would look like an error, so it becomes an
  // empty page and ends in "no ultra".
  const auto ultras = kept.empty() ? std::optional<CardPage>(CardPage{}) : ultra_cards(kept);
  log().debug("ultras of collection " + std::to_string(coll));
  auto& content = screen().get("Content");
  if (!ultras) {
    content.hide();
    screen().get("responder").set_text("Error when loading your ultras.");
    return;
  }
  if (ultras->numbers.empty()) {
    content.hide();
    screen().get("responder").set_text("no ultra");
    return;
  }
  content.show();
  cards = ultras->numbers;
  LoadNextCard(0, coll, ultras->numbers, ultras->multipliers);
}

std::string InitInv::web_cards_address(int coll, UltraView view) const {
  return backend::web_address(engine().settings(), "getcards.php",
                              backend::Query()
                                  .add("ultra", view == UltraView::ultras_only ? "true" : "false")
                                  .add("from", std::to_string(fromval))
                                  .add("token", engine().credentials().get_text(keys::k_token))
                                  .add("coll", catalogue::collection_id_of_number(coll)));
}

Task<> InitInv::GetData(int coll) {
  const auto answer =
      co_await backend::get(engine(), web_cards_address(coll, UltraView::all_cards));
  // A failed request is passed on as an empty body, which ends in the same message as an answer
  // without cards.
  show_web_page(answer.succeeded() ? answer.body : std::string(), coll, UltraView::all_cards);
}

Task<> InitInv::GetUltraData(int coll) {
  const auto answer =
      co_await backend::get(engine(), web_cards_address(coll, UltraView::ultras_only));
  show_web_page(answer.succeeded() ? answer.body : std::string(), coll, UltraView::ultras_only);
}

void InitInv::show_web_page(const std::string& body, int coll, UltraView view) {
  auto numbers = web_card_numbers(body);
  auto& content = screen().get("Content");
  if (!numbers || numbers->empty()) {
    content.hide();
    screen()
        .get("responder")
        .set_text(view == UltraView::ultras_only ? "no ultra found." : "no card");
    return;
  }
  content.show();
  // The web form has no multipliers, so none are handed on and the slots' multiplier texts are not
  // set.
  LoadNextCard(0, coll, std::move(*numbers), std::nullopt);
}

// Starts the picture for slot `count` and returns; the rest of the page follows from the callback,
// one slot after another. Both lists are taken by value because they must outlive this call.
void InitInv::LoadNextCard(int count, int coll, std::vector<std::string> cardsy,
                           std::optional<std::vector<std::string>> allinfo) {
  const auto collection_id = catalogue::collection_id_of_number(coll);
  const auto index = static_cast<std::size_t>(count);
  // An index past the end gives an empty number, which does not parse and ends the list below. The
  // number is copied and parsed before `cardsy` is moved into the callback.
  const auto number = index < cardsy.size() ? cardsy[index] : std::string();
  log().debug("loadnextcard -> " + collection_id + "/" + number);
  const auto parsed = catalogue::parse_positive(number);
  if (!parsed) {
    end_list("End of cards or invalid card data");
    return;
  }
  try {
    auto& slot = screen().get(slot_name(count));
    PictureCallbacks callbacks;
    // The page's numbers go on with the callback, which starts the next card from them.
    callbacks.on_start = [this, count, coll, cardsy = std::move(cardsy),
                          allinfo = std::move(allinfo)] {
      slot_started(count, coll, cardsy, allinfo);
    };
    start_task(engine().pictures().download(
        catalogue::card_picture_address(engine().settings().web_backend + "cards/", collection_id,
                                        *parsed),
        slot, std::move(callbacks), errorTexture));
  } catch (const EngineError& error) {
    // An engine error ends the chain here, but still through `end_list`, so the slots already
    // started get their height.
    log().error(std::string("Error loading card: ") + error.what());
    screen().get("responder").set_text("no more cards");
    end_list("Error handling card");
  }
}

void InitInv::slot_started(int count, int coll, const std::vector<std::string>& cardsy,
                           const std::optional<std::vector<std::string>>& allinfo) {
  // Adds one slot for each started picture, measured on the first slot: at a height of 90, three
  // cards make 3 * (90 + 10) = 300.
  flexibility_height += screen().get(slot_name(0)).size().y + k_slot_gap;
  const auto index = static_cast<std::size_t>(count);
  if (allinfo && index < allinfo->size()) {
    screen().get(slot_name(count) + "/down/multip").set_text("x" + (*allinfo)[index]);
  }
  if (index + 1 < cardsy.size()) {
    screen().get("responder").set_text({});
    // The references point into the callback that is running, so the next card gets copies of its
    // own.
    LoadNextCard(count + 1, coll, cardsy, allinfo);
    return;
  }
  screen().get("Content").show();
  screen().get("responder").set_text({});
  end_list("All cards loaded");
}

// Gives the list the height gathered by `slot_started`, then sets the sum back to zero, or the
// next page would be added on top of this one.
void InitInv::end_list(const std::string& line) {
  auto& content = screen().get("Content");
  content.set_size({content.size().x, flexibility_height});
  flexibility_height = 0.0F;
  log().debug(line);
}

} // namespace zelvane::menus
