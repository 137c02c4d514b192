/*
 * Prepares a booster screen through the stored preferences. The flame dressing consumes a flag
 * left by an earlier opening, while the double offer stores a draw for the earnings to read later
 * and asks for the advertisement at once, whatever was drawn.
 */
#include "local/booster_dressing.hpp"

#include "local/ad_manager_calls.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random_source.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::local {

namespace {

constexpr float k_flame_glow = 1.2F;
// AD:Random is drawn from [0, 5); the earnings offer the doubling when it is 0.
constexpr int k_ad_draw_end = 5;

} // namespace

std::array<Element*, 2> pack_halves(Screen& screen) {
  return {&screen.get("booster (1)"), &screen.get("booster (2)")};
}

void dress_flame(Engine& engine, Screen& screen) {
  auto& preferences = engine.preferences();
  if (preferences.get_int(keys::k_temp_is_flame) != 1) {
    return;
  }
  // Cleared before the dressing starts, so one flame opening dresses one screen: a second call
  // finds 0 and returns at the test above.
  preferences.set_int(keys::k_temp_is_flame, 0);
  for (auto* picture : pack_halves(screen)) {
    picture->set_material("_Glow", k_flame_glow);
  }
  screen.get("reopeninflame").show();
  screen.get("roiftext")
      .set_text("Open Again in Flame (" + preferences.get_text(keys::k_temp_price) + ")");
}

void draw_double_offer(Engine& engine, Screen& screen) {
  const int draw = engine.random().range(0, k_ad_draw_end);
  // The draw is stored because the earnings decide on it later, away from this call.
  engine.preferences().set_int(keys::k_ad_random, draw);
  log().debug(std::to_string(draw) + " RND is");
  load_rewarded_ad(screen);
}

} // namespace zelvane::local
