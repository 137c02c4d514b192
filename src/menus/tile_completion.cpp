#include "menus/tile_completion.hpp"

#include "backend/backend_request.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/parts/completion_view.hpp"
#include "menus/cards_answer.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::menus {

void TileCompletion::describe(ControllerTable<TileCompletion>& table) {
  table.operation("GetCompletions", &TileCompletion::GetCompletions)
      .field("tiles", &TileCompletion::tiles);
}

void TileCompletion::start() {
  if (tiles == nullptr) {
    throw EngineError("TileCompletion: no tiles");
  }
  start_task(GetCompletions());
}

void TileCompletion::frame(float /*delta*/) {
  if (!m_applied || tiles->children().size() != m_tile_count) {
    apply();
  }
}

Task<> TileCompletion::GetCompletions() {
  const auto token = engine().credentials().get_text(keys::k_token);
  for (const auto& pack : catalogue::pack_id_table()) {
    if (pack.kind != catalogue::PackKind::regular) {
      continue;
    }
    const auto collection_id = std::string(pack.collection_id);
    auto params = collection_id;
    params += "||";
    params += token;
    auto address =
        backend::cloud_address(engine().settings(), "center2gen",
                               backend::Query().add("call", "getcards").add("params", params));
    const auto answer = co_await backend::get(engine(), std::move(address));
    const auto owned = answer.succeeded() ? answer_numbers(answer.body) : std::nullopt;
    if (!owned) {
      log().debug("no completion for " + collection_id + ": its cards could not be had");
      continue;
    }
    m_completions[collection_id] = catalogue::completion(collection_id, *owned);
    m_applied = false;
  }
}

void TileCompletion::apply() {
  m_tile_count = tiles->children().size();
  m_applied = true;
  for (const auto& tile : tiles->children()) {
    auto* number = tile->find("booster_number");
    auto* text = tile->find("completion");
    if (number == nullptr || text == nullptr) {
      continue;
    }
    const auto* pack = catalogue::find_pack(number->text());
    const auto known =
        pack != nullptr ? m_completions.find(pack->collection_id) : m_completions.end();
    text->set_text(known != m_completions.end() ? catalogue::completion_percent_text(known->second)
                                                : std::string());
  }
}

} // namespace zelvane::menus
