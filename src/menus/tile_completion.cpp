#include "menus/tile_completion.hpp"

#include "catalogue/pack_ids.hpp"
#include "catalogue/parts/completion_view.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::menus {

void TileCompletion::describe(ControllerTable<TileCompletion>& table) {
  table.field("tiles", &TileCompletion::tiles);
}

void TileCompletion::start() {
  if (tiles == nullptr) {
    throw EngineError("TileCompletion: no tiles");
  }
  const auto& preferences = engine().preferences();
  for (const auto& pack : catalogue::pack_id_table()) {
    const auto key = keys::online_owned(pack.collection_id);
    if (pack.kind != catalogue::PackKind::regular || !preferences.has(key)) {
      continue;
    }
    m_completions[std::string(pack.collection_id)] = {
        preferences.get_int(key),
        static_cast<int>(catalogue::rare_card_numbers(pack.collection_id).size())};
  }
}

void TileCompletion::frame(float /*delta*/) {
  if (!m_applied || tiles->children().size() != m_tile_count) {
    apply();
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
