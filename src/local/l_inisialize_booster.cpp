#include "local/l_inisialize_booster.hpp"

#include "local/ad_manager_calls.hpp"
#include "local/booster_picture_scales.hpp"
#include "local/screen_parts.hpp"
#include "platform/element.hpp"
#include "platform/engine.hpp"
#include "platform/key_value_store.hpp"
#include "platform/log.hpp"
#include "platform/random_source.hpp"
#include "platform/screen.hpp"
#include "state/preference_keys.hpp"

#include <array>

namespace zelvane::local {

namespace {

constexpr float k_flame_glow = 1.2F;
// AD:Random is drawn from [0, 5); the earnings offer the doubling when it is 0.
constexpr int k_ad_draw_end = 5;
constexpr std::string_view k_collection_007 = "007";
constexpr std::string_view k_card_back_007 = "007dos";

} // namespace

void LInisializeBooster::describe(ControllerTable<LInisializeBooster>& table) {
  table.field("opensound", &LInisializeBooster::opensound);
}

void LInisializeBooster::start() {
  auto& preferences = engine().preferences();
  if (preferences.get_int(keys::k_se_sfx) == 1) {
    play_sound(opensound);
  }
  const std::array<Element*, 2> pack{&screen().get("booster (1)"), &screen().get("booster (2)")};

  // Only an online flame opening sets the flag; it is spent here.
  if (preferences.get_int(keys::k_temp_is_flame) == 1) {
    preferences.set_int(keys::k_temp_is_flame, 0);
    for (auto* picture : pack) {
      picture->set_material("_Glow", k_flame_glow);
    }
    screen().get("reopeninflame").show();
    screen()
        .get("roiftext")
        .set_text("Open Again in Flame (" + preferences.get_text(keys::k_temp_price) + ")");
  }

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

  const int draw = engine().random().range(0, k_ad_draw_end);
  preferences.set_int(keys::k_ad_random, draw);
  log().debug(std::to_string(draw) + " RND is");
  load_rewarded_ad(screen());
}

} // namespace zelvane::local
