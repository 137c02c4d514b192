/*
 * Prepares the booster screen once, at start, for the pack whose id is stored under COLL. The
 * sound plays first, then the flame look, the two pack pictures and the card back are set, and the
 * draw for the doubling offer comes last. It keeps no state of its own: the inputs come from the
 * preferences.
 */
#include "local/l_inisialize_booster.hpp"

#include "local/booster_dressing.hpp"
#include "local/booster_picture_scales.hpp"
#include "local/screen_parts.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::local {

void LInisializeBooster::describe(ControllerTable<LInisializeBooster>& table) {
  table.field("opensound", &LInisializeBooster::opensound);
}

void LInisializeBooster::start() {
  auto& preferences = engine().preferences();
  play_sound_effect(preferences, opensound);
  // Only an online flame opening sets the flag; it is spent here.
  dress_flame(engine(), screen());

  const auto pack = pack_halves(screen());
  // The id alone picks the pictures: "001" puts "boosters/001-0" on the first half and
  // "boosters/001-1" on the second.
  const auto coll = preferences.get_text(keys::k_coll);
  const auto front = "boosters/" + coll + "-0";
  pack[0]->set_picture(front);
  pack[1]->set_picture("boosters/" + coll + "-1");
  log().debug(front);
  if (const auto scale = booster_picture_scale(coll)) {
    for (auto* picture : pack) {
      picture->set_scale(*scale);
    }
  }
  if (coll == k_collection_007) {
    screen().get("card").set_picture(std::string(k_card_back_007));
  }
  draw_double_offer(engine(), screen());
}

} // namespace zelvane::local
