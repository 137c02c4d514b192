/*
 * Fills the level bar of the profile screen once, when the controller starts, from the stored
 * level and experience of the local player.
 */
#include "local/lprofile_int.hpp"

#include "catalogue/parts/experience_bar.hpp"
#include "platform/engine/engine.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::local {

// No target key is set here, unlike in the bar of the reveal.
const catalogue::ExperienceBarVariant k_LprofileInt_bar{
    .form = catalogue::ExperienceBarForm::menu,
    .level_key = keys::k_local_level,
    .experience_key = keys::k_local_xp,
    .bar = "liquid",
    .level_text = "level_text",
    .style = catalogue::LevelTextStyle::level_and_progress,
    .extra = catalogue::ExperienceBarExtra::none};

void LprofileInt::start() {
  start_task(catalogue::LoadXPbar(screen(), engine().preferences(), k_LprofileInt_bar));
}

} // namespace zelvane::local
