#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>
#include <vector>

namespace zelvane {
class Element;
}

namespace zelvane::menus {

// The completion of each regular collection on its pack tile of the main page ("N %
// collected"), from the figures kept of the player's cards answers. The page asks for the
// collections whose tile has no figure, in the background and one after the other, so that a
// visit adds one request at a time and the figures come one by one; a collection whose answer
// failed stays blank and is asked for again on a later visit. The main page builds its tiles
// again when the level changes, so the figures are put on whatever tiles stand.
class TileCompletion final : public Controller {
public:
  static void describe(ControllerTable<TileCompletion>& table);

  void start() override;
  void frame(float delta) override;

  // Asks for the figures the tiles lack, once a visit. The main page calls it when the
  // backend has answered the player's state: a backend that cannot say that cannot say the
  // cards either, and a visit to it then costs one request rather than one per collection.
  void ask_missing();

  // The parent of the pack tiles.
  Element* tiles = nullptr;

private:
  std::vector<std::string> collections_without_figure() const;
  Task<> ask(std::vector<std::string> collections);
  void apply();

  std::size_t m_tile_count = 0;
  bool m_applied = false;
  bool m_asked = false;
};

} // namespace zelvane::menus
