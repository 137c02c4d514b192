/*
 * Handles the closed pack: start puts the card and the optional tap hint away, and Launch brings
 * both back while the tear sound and animation play. Launch uses the elements that start looked
 * up, so start has to run first.
 */
#include "online/launch_anim.hpp"

#include "local/screen_parts.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"

namespace zelvane::online {

namespace {

// The tear starts a little into its clip, where the pack already shakes.
constexpr float k_tear_start = 0.1F;

} // namespace

void LaunchAnim::describe(ControllerTable<LaunchAnim>& table) {
  table.operation("Launch", &LaunchAnim::Launch).field("zipbooster", &LaunchAnim::zipbooster);
}

void LaunchAnim::start() {
  m_cardobj = &screen().get("card");
  m_cardobj->set_active(false);
  m_tap_hint = screen().find("TapToReveal/TapHint");
  if (m_tap_hint != nullptr) {
    local::hide_horizontally(*m_tap_hint);
  }
}

void LaunchAnim::Launch() {
  local::play_sound_effect(engine().preferences(), zipbooster);
  // A pack without an animator skips only the tear; the card still comes out below.
  if (auto* anim = element().animator()) {
    anim->play("shakeopen1", 0, k_tear_start);
  } else {
    log().warning(element().name() + " has no animator to play shakeopen1");
  }
  m_cardobj->set_active(true);
  local::play_state(*m_cardobj, "cardpops");
  // Full scale undoes the hiding done in start; a screen without the hint is accepted in both
  // places.
  if (m_tap_hint != nullptr) {
    m_tap_hint->set_scale({1.0F, 1.0F, 1.0F});
  }
}

} // namespace zelvane::online
