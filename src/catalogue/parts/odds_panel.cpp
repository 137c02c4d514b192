/*
 * Fills the odds panel from published odds and plays its opening and closing animations.
 * show_odds_panel sets the title, then fills or hides each of the two fixed sections, and opens
 * the panel last, so the texts are in place when the animation starts. CloseOdds only plays the
 * closing state and leaves the texts and sections as they are.
 */
#include "catalogue/parts/odds_panel.hpp"

#include "catalogue/odds_texts.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"

#include <array>
#include <string>

namespace zelvane::catalogue {

namespace {

constexpr std::array<std::string_view, 2> k_sections{"odds-normal", "odds-flame"};

void play_on_panel(Screen& screen, std::string_view state) {
  auto& panel = screen.get("oddspanel");
  // Without an animator the call only logs a warning, and the section changes already made stay in
  // place.
  if (auto* animator = panel.animator()) {
    animator->play(state);
  } else {
    log().warning("oddspanel has no animator to play " + std::string(state));
  }
}

void fill_section(Screen& screen, std::string_view section, const PublishedOdds& published) {
  const auto texts = odds_section_texts(published.odds, published.mode, published.stars);
  // Elements are addressed by path, such as "odds-normal/heading".
  const auto path = std::string(section) + "/";
  screen.get(path + "heading").set_text(texts.heading);
  screen.get(path + "cards").set_text(texts.per_card);
  screen.get(path + "pack").set_text(texts.per_pack);
  screen.get(path + "value").set_text(texts.value);
  screen.get(section).show();
}

} // namespace

void show_odds_panel(Screen& screen, std::span<const PublishedOdds* const> sections) {
  // The title comes from the first entry, so the span must not be empty and its first pointer must
  // not be null.
  const auto& pack_id = sections.front()->odds.pack_id;
  screen.get("odds-title").set_text(odds_title(pack_id));
  for (std::size_t index = 0; index < k_sections.size(); ++index) {
    const auto section = k_sections.at(index);
    // A null second entry hides the flame section just as a missing one does; entries past the
    // second are ignored.
    if (index < sections.size() && sections[index] != nullptr) {
      fill_section(screen, section, *sections[index]);
    } else {
      screen.get(section).hide();
    }
  }
  play_on_panel(screen, "openodds");
}

void PackOddsPanel::describe(ControllerTable<PackOddsPanel>& table) {
  table.operation("CloseOdds", &PackOddsPanel::CloseOdds);
}

void PackOddsPanel::CloseOdds() { play_on_panel(screen(), "closeodds"); }

} // namespace zelvane::catalogue
