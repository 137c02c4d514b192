/*
 * Writes the completion of regular collections on their pack tiles and fetches the figures not
 * stored yet. The stored figures link the two halves: ask() keeps a figure and clears m_applied,
 * and the next frame lets apply() read the figures and set the texts. frame() also applies them
 * when the number of tiles differs from the last time.
 */
#include "menus/tile_completion.hpp"

#include "backend/backend_request.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/parts/completion_view.hpp"
#include "menus/cards_answer.hpp"
#include "menus/cards_request.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_error.hpp"
#include "state/owned_figures.hpp"

#include <algorithm>

namespace zelvane::menus {

namespace {

// The regular collection a tile sells, when the tile has a place for its figure.
const catalogue::PackIdForms* regular_pack_of(Element& tile) {
  auto* number = tile.find("booster_number");
  // Both places are required, so apply() can use `completion` without testing for null again.
  if (number == nullptr || tile.find("completion") == nullptr) {
    return nullptr;
  }
  const auto* pack = catalogue::find_pack(number->text());
  return pack != nullptr && pack->kind == catalogue::PackKind::regular ? pack : nullptr;
}

} // namespace

void TileCompletion::describe(ControllerTable<TileCompletion>& table) {
  table.field("tiles", &TileCompletion::tiles);
}

void TileCompletion::start() {
  // The other methods use `tiles` without a check, so a layout that leaves it out has to fail
  // here.
  if (tiles == nullptr) {
    throw EngineError("TileCompletion: no tiles");
  }
}

void TileCompletion::frame(float /*delta*/) {
  if (!m_applied || tiles->children().size() != m_tile_count) {
    apply();
  }
}

void TileCompletion::ask_missing() {
  if (m_asked) {
    return;
  }
  // Set before the tiles are looked at, so a call that finds nothing missing also uses up the
  // visit's one round. The tiles must therefore stand when this is called.
  m_asked = true;
  auto collections = collections_without_figure();
  if (!collections.empty()) {
    start_task(ask(std::move(collections)));
  }
}

std::vector<std::string> TileCompletion::collections_without_figure() const {
  std::vector<std::string> collections;
  const auto& preferences = engine().preferences();
  for (const auto& tile : tiles->children()) {
    const auto* pack = regular_pack_of(*tile);
    if (pack == nullptr || state::owned_figure(preferences, pack->collection_id)) {
      continue;
    }
    const std::string collection(pack->collection_id);
    // Two tiles that sell the same collection lead to one request; the order of the tiles is kept.
    if (std::find(collections.begin(), collections.end(), collection) == collections.end()) {
      collections.push_back(collection);
    }
  }
  return collections;
}

// The list is taken by value because the task goes on after ask_missing() has returned and its own
// list is gone.
Task<> TileCompletion::ask(std::vector<std::string> collections) {
  for (const auto& collection : collections) {
    const auto answer = co_await backend::get(engine(), cards_address(engine(), collection));
    // No answer, a refusal or an error status: the backend is unlikely to answer the next
    // collection better, so the rest wait for a later visit.
    if (answer.failed()) {
      log().debug("no completion figures for now: " + answer.error);
      co_return;
    }
    const auto owned = answer_numbers(answer.body);
    // Unlike a failed request, an unreadable answer skips only its own collection and the loop
    // goes on.
    if (!owned) {
      log().warning("the cards answer of " + collection + " could not be read; no figure");
      continue;
    }
    state::keep_owned_figure(engine().preferences(), collection,
                             catalogue::completion(collection, *owned));
    // Cleared inside the loop, so each figure appears on the next frame without waiting for the
    // remaining requests.
    m_applied = false;
  }
}

void TileCompletion::apply() {
  m_tile_count = tiles->children().size();
  m_applied = true;
  const auto& preferences = engine().preferences();
  for (const auto& tile : tiles->children()) {
    const auto* pack = regular_pack_of(*tile);
    if (pack == nullptr) {
      continue;
    }
    const auto figure = state::owned_figure(preferences, pack->collection_id);
    // A collection without a figure gets an empty text, which replaces whatever the tile showed
    // before.
    tile->find("completion")
        ->set_text(figure ? catalogue::completion_percent_text(*figure) : std::string());
  }
}

} // namespace zelvane::menus
