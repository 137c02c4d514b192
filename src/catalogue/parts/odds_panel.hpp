#pragma once

#include "catalogue/odds_codec.hpp"
#include "platform/engine/controller_type.hpp"

#include <span>
#include <string_view>

namespace zelvane {
class Screen;
}

// The odds panel (`oddspanel`, a shared piece of the screens with pack tiles): the chance of
// every band per card and per pack, and what a pack gives back against its price, for each way
// the pack can be opened. The figures come from whoever draws the pack: the tables in the local
// game, the backend's published odds online.
namespace zelvane::catalogue {

// Fills the panel with one section per entry (at least one, at most two: a pack and the same
// in flame; a missing second section is hidden), titled with the pack's name, and opens it.
void show_odds_panel(Screen& screen, std::span<const PublishedOdds* const> sections);

// The panel's own controls.
class PackOddsPanel final : public Controller {
public:
  static void describe(ControllerTable<PackOddsPanel>& table);

  void CloseOdds();
};

} // namespace zelvane::catalogue
