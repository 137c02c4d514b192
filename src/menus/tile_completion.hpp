#pragma once

#include "catalogue/collection_completion.hpp"
#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <map>
#include <string>

namespace zelvane {
class Element;
}

namespace zelvane::menus {

// The completion of each collection on its pack tile of the main page, from the player's cards
// answer of that collection and the catalogue. The main page builds its tiles again when the
// level changes, so the figures are kept and put on whatever tiles stand.
class TileCompletion final : public Controller {
public:
  static void describe(ControllerTable<TileCompletion>& table);

  void start() override;
  void frame(float delta) override;

  // One cards request per collection, one after the other.
  Task<> GetCompletions();

  // The parent of the pack tiles.
  Element* tiles = nullptr;

private:
  void apply();

  std::map<std::string, catalogue::Completion, std::less<>> m_completions;
  // Whether the tiles standing now show every figure known.
  bool m_applied = false;
  std::size_t m_tile_count = 0;
};

} // namespace zelvane::menus
