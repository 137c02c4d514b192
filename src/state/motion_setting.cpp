/*
 * Installs a callback that looks the preference up again at each call, so a changed switch takes
 * effect without installing anything anew.
 */
#include "state/motion_setting.hpp"

#include "platform/engine/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::state {

void follow_motion_setting(Engine& engine) {
  engine.set_motion_setting([&preferences = engine.preferences()] {
    // Only an exact 1 reduces motion; 0, 2 or another number leaves it full.
    return preferences.get_int(keys::k_se_reduced_motion) == 1 ? Motion::reduced : Motion::full;
  });
}

} // namespace zelvane::state
