/*
 * Gives the booster screen the look of the pack whose id is stored in the preferences. start plays
 * the sound and applies the flame look, then dress_pack loads the pictures and the size. Its
 * result decides whether the double offer is drawn, so a pack that could not be fully dressed gets
 * no draw.
 */
#include "online/inizialize_booster.hpp"

#include "catalogue/pack_list.hpp"
#include "catalogue/parts/pack_image_cache.hpp"
#include "catalogue/parts/pack_info.hpp"
#include "local/booster_dressing.hpp"
#include "local/screen_parts.hpp"
#include "menus/cached_pack_picture.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::online {

namespace {

constexpr Vec3 k_scale_007{0.65F, 1.0F, 1.0F};
// Positions in the pack record, which is why dress_pack asks for the eight-field width: a
// four-field record would not reach them.
constexpr std::size_t k_booster_scale_x = 6;
constexpr std::size_t k_booster_scale_y = 7;

} // namespace

void InizializeBooster::describe(ControllerTable<InizializeBooster>& table) {
  table.field("vrellsound", &InizializeBooster::vrellsound);
}

void InizializeBooster::start() {
  local::play_sound_effect(engine().preferences(), vrellsound);
  local::dress_flame(engine(), screen());
  if (dress_pack()) {
    local::draw_double_offer(engine(), screen());
  }
}

bool InizializeBooster::dress_pack() {
  auto& preferences = engine().preferences();
  const auto coll = preferences.get_text(keys::k_coll);
  const auto pack = local::pack_halves(screen());
  const catalogue::PackImageCache cache(engine().data_folder());
  // The halves are cached under the id plus a suffix: "003" loads "003-0" for the front and
  // "003-1" for the back.
  const auto front = menus::load_cached_picture(cache, coll + "-0");
  const auto back = menus::load_cached_picture(cache, coll + "-1");
  // Both halves are required before either is set, so the screen never mixes a new half with an
  // old one.
  if (!front || !back) {
    log().debug("no pack picture for " + coll);
    return false;
  }
  pack[0]->set_picture(*front);
  pack[1]->set_picture(*back);
  log().debug(coll + "-0");

  const auto record =
      catalogue::GetPackInfo(preferences, coll, catalogue::PackInfoWidth::eight_fields);
  const auto width =
      record ? catalogue::parse_invariant_float(record->at(k_booster_scale_x)) : std::nullopt;
  const auto height =
      record ? catalogue::parse_invariant_float(record->at(k_booster_scale_y)) : std::nullopt;
  // The pictures are already in place here, so a missing size leaves the right pack at the
  // screen's own scale.
  if (!width || !height) {
    log().debug("no pack picture size for " + coll);
    return false;
  }
  log().debug(std::to_string(*width));
  log().debug(std::to_string(*height));
  for (auto* picture : pack) {
    picture->set_scale({*width, *height, 1.0F});
  }
  // Replaces the scale just set from the record. The record must still be readable, since the
  // check above returns first.
  if (coll == local::k_collection_007) {
    for (auto* picture : pack) {
      picture->set_scale(k_scale_007);
    }
    screen().get("card").set_picture(std::string(local::k_card_back_007));
  }
  return true;
}

} // namespace zelvane::online
