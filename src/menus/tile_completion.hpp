#pragma once

#include "catalogue/collection_completion.hpp"
#include "platform/engine/controller_type.hpp"

#include <map>
#include <string>

namespace zelvane {
class Element;
}

namespace zelvane::menus {

// The completion of each collection on its pack tile of the main page. The figures are those
// of the player's last cards answer of that collection, which the inventory keeps, over the
// catalogue's count: the main page asks the backend for nothing more. It builds its tiles again
// when the level changes, so the figures are put on whatever tiles stand.
class TileCompletion final : public Controller {
public:
  static void describe(ControllerTable<TileCompletion>& table);

  void start() override;
  void frame(float delta) override;

  // The parent of the pack tiles.
  Element* tiles = nullptr;

private:
  void apply();

  std::map<std::string, catalogue::Completion, std::less<>> m_completions;
  std::size_t m_tile_count = 0;
  bool m_applied = false;
};

} // namespace zelvane::menus
