/*
 * Answers the buttons that leave a screen. SetGTMfrom and Set_L_GTMfrom store a page number and
 * then pass through Gotothe, so the sound, the delayed load and the animation are handled in one
 * place.
 */
#include "navigation/fadegoto.hpp"

#include "navigation/scene_leaving.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/audio_source.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane {

void fadegoto::describe(ControllerTable<fadegoto>& table) {
  // Registered as a screen operation because its argument names a screen; the two operations below
  // take a page number.
  table.screen_operation("Gotothe", &fadegoto::Gotothe)
      .operation("SetGTMfrom", &fadegoto::SetGTMfrom)
      .operation("Set_L_GTMfrom", &fadegoto::Set_L_GTMfrom)
      .field("buttonsound", &fadegoto::buttonsound);
}

void fadegoto::Gotothe(const std::string& name) {
  // A missing sound is no reason to stay on the screen.
  if (engine().preferences().get_int(keys::k_se_sfx) == 1 && buttonsound != nullptr &&
      buttonsound->audio_source() != nullptr) {
    buttonsound->audio_source()->play();
  }
  // The load waits in its own task, so the animation chosen below starts within the same call and
  // has the leaving delay to run. Other names leave without an animation.
  start_task(load_after_leaving(engine(), name));
  if (name == "Lprofile") {
    play_leaving_animation(screen(), k_towards_profile);
  } else if (name == "Lmenu") {
    play_leaving_animation(screen(), k_towards_menu);
  }
}

void fadegoto::SetGTMfrom(int wf) {
  remember_page(wf);
  Gotothe("menu1.1");
}

void fadegoto::Set_L_GTMfrom(int wf) {
  remember_page(wf);
  Gotothe("Lmenu");
}

void fadegoto::remember_page(int wf) const {
  engine().preferences().set_int(keys::k_wf, wf);
  log().debug("wf " + std::to_string(wf));
}

} // namespace zelvane
