/*
 * Looks up the odds of one pack id and hands them to the shared odds panel. The id is tried as a
 * regular pack, then as a special one, then as the daily pack, and the first match supplies the
 * mode, the stars and the figures.
 */
#include "local/local_odds.hpp"

#include "catalogue/daily_draw.hpp"
#include "catalogue/odds.hpp"
#include "catalogue/odds_codec.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/parts/odds_panel.hpp"
#include "local/local_booster_generator.hpp"
#include "platform/core/log.hpp"

#include <array>
#include <string>

namespace zelvane::local {

void LocalOdds::describe(ControllerTable<LocalOdds>& table) {
  table.operation("OpenOdds", &LocalOdds::OpenOdds);
}

void LocalOdds::OpenOdds(std::string_view pack_id) {
  catalogue::PublishedOdds figures;
  if (catalogue::is_regular_pack(pack_id)) {
    // The stars shown and the stars the figures are computed for come from the constant of the
    // generator, so the two cannot drift apart.
    figures = {catalogue::OddsMode::normal, LocalBoosterGenerator::k_upgradelevel,
               catalogue::regular_pack_odds(pack_id, LocalBoosterGenerator::k_upgradelevel)};
  } else if (auto special = catalogue::special_pack_odds(pack_id)) {
    figures = {catalogue::OddsMode::special, 0, std::move(*special)};
  } else if (pack_id == catalogue::k_daily_pack_id) {
    // No stars change a daily pack.
    figures = {catalogue::OddsMode::normal, 0, catalogue::daily_pack_odds()};
  } else {
    // An unknown id returns before the panel is touched.
    log().warning("no odds for pack '" + std::string(pack_id) + "'");
    return;
  }
  // The local game has no flame openings: one section.
  const std::array<const catalogue::PublishedOdds*, 1> sections{&figures};
  // The section only points at `figures`, which lives until this call returns.
  catalogue::show_odds_panel(screen(), sections);
}

} // namespace zelvane::local
