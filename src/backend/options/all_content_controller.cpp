/*
 * Drives the options panel: each operation in the table acts on the screen, the preferences, the
 * picture cache or the account. The three switches share one path: flip the stored value, then let
 * RefreshSEtexts rewrite the labels from the store. Both deletion tasks meet in delete_account,
 * which sends the stored token to the chosen backend family, waits for the answer and ends in
 * ACTION_logout. That method is therefore the one place where the local account state is cleared.
 */
#include "backend/options/all_content_controller.hpp"

#include "backend/backend_request.hpp"
#include "backend/community_link.hpp"
#include "backend/options/sound_settings.hpp"
#include "local/screen_parts.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/animator.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/net/picture_downloader.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/owned_figures.hpp"
#include "state/preference_keys.hpp"

namespace zelvane {

// RefreshSEtexts and delete_account stay out of the table because they are called only from within
// the class.
void AllContentController::describe(ControllerTable<AllContentController>& table) {
  table.operation("OpenOptionMenu", &AllContentController::OpenOptionMenu)
      .operation("BackFromOptions", &AllContentController::BackFromOptions)
      .operation("OpenRemovalMenu", &AllContentController::OpenRemovalMenu)
      .operation("BackFromRemovalMenu", &AllContentController::BackFromRemovalMenu)
      .operation("TurnSFX", &AllContentController::TurnSFX)
      .operation("TurnMUSIC", &AllContentController::TurnMUSIC)
      .operation("TurnReducedMotion", &AllContentController::TurnReducedMotion)
      .operation("ClearAllTheCache", &AllContentController::ClearAllTheCache)
      .operation("ACTION_logout", &AllContentController::ACTION_logout)
      .operation("ACTION_switchserver", &AllContentController::ACTION_switchserver)
      .operation("ACTION_gotosetup", &AllContentController::ACTION_gotosetup)
      .operation("DeletionLink", &AllContentController::DeletionLink)
      .operation("OpenDiscord", &AllContentController::OpenDiscord)
      .operation("FS_SetData", &AllContentController::FS_SetData)
      .operation("SetData", &AllContentController::SetData);
}

void AllContentController::start() { RefreshSEtexts(); }

// Reads the stored values afresh instead of taking them from the caller, so the labels show what
// was really saved, even when a toggle left an unexpected value alone.
void AllContentController::RefreshSEtexts() {
  const auto& preferences = engine().preferences();
  screen()
      .get("semusictext")
      .set_text(options::sound_label("Music ", preferences.get_int(keys::k_se_music)));
  screen()
      .get("sesfxtext")
      .set_text(options::sound_label("SFX ", preferences.get_int(keys::k_se_sfx)));
  screen()
      .get("reducedmotiontext")
      .set_text(
          options::sound_label("Reduced motion ", preferences.get_int(keys::k_se_reduced_motion)));
}

// Hides the scrolling menu and then plays the panel in; BackFromOptions undoes both steps.
void AllContentController::OpenOptionMenu() {
  screen().get("ScrollingMenu").hide();
  local::play_state(screen().get("ALLcontent2"), "pops");
}

void AllContentController::BackFromOptions() {
  local::play_state(screen().get("ALLcontent2"), "depops");
  screen().get("ScrollingMenu").show();
}

void AllContentController::OpenRemovalMenu() {
  screen().get("ScrollingMenu").show();
  screen().get("deletionmenu").show();
}

// Leaves the panel and the deletion menu in one step, so the player need not close them one after
// the other.
void AllContentController::BackFromRemovalMenu() {
  local::play_state(screen().get("ALLcontent2"), "depops");
  screen().get("ScrollingMenu").show();
  screen().get("deletionmenu").hide();
}

void AllContentController::TurnSFX() {
  options::toggle_sound(engine().preferences(), keys::k_se_sfx);
  RefreshSEtexts();
}

void AllContentController::TurnMUSIC() {
  options::toggle_sound(engine().preferences(), keys::k_se_music);
  RefreshSEtexts();
}

void AllContentController::TurnReducedMotion() {
  // A missing switch reads 0, so it is off until the player turns it on.
  options::toggle_sound(engine().preferences(), keys::k_se_reduced_motion);
  RefreshSEtexts();
}

void AllContentController::ClearAllTheCache() {
  // The downloaded card pictures only: the pack pictures the boot keeps lie outside it.
  engine().pictures().clear_cache();
  // Takes the same way out as the back control, so the player lands on the scrolling menu again.
  BackFromOptions();
}

// Clears the token, the guest name and the owned figures before the screen changes, so that the
// welcome screen starts without them. It is also the last step of delete_account.
void AllContentController::ACTION_logout() {
  engine().credentials().remove(keys::k_token);
  engine().preferences().set_text(keys::k_guest_username, "");
  state::forget_all_owned_figures(engine().preferences());
  engine().load_screen("welcome");
}

// Clears nothing, unlike ACTION_logout: the token and the guest name stay stored.
void AllContentController::ACTION_switchserver() { engine().load_screen("welcome"); }

void AllContentController::ACTION_gotosetup() { engine().load_screen("setup"); }

void AllContentController::OpenDiscord() { backend::open_community_link(engine()); }

// Hands the deletion to start_task because this method is no coroutine and cannot await the answer
// itself.
void AllContentController::DeletionLink() { start_task(FS_SetData()); }

// Not a coroutine itself: it passes on the task of delete_account, which the caller then awaits or
// starts.
Task<> AllContentController::FS_SetData() { return delete_account(Family::cloud); }

Task<> AllContentController::SetData() { return delete_account(Family::web); }

Task<> AllContentController::delete_account(Family family) {
  log().debug("here");
  // The token has to be read before the request, since ACTION_logout removes it at the end.
  const auto token = engine().credentials().get_text(keys::k_token);
  const auto& settings = engine().settings();
  auto address = family == Family::cloud
                     ? backend::cloud_address(settings, "deletion", {{"token", token}})
                     : backend::web_address(settings, "deletion.php", {{"token", token}});
  const auto answer = co_await backend::get(engine(), std::move(address));
  log().debug(answer.body);
  if (answer.failed()) {
    log().debug("the account deletion was not confirmed: " + answer.error);
  }
  // Signed out whatever the backend answered: the player asked to be gone from this device.
  ACTION_logout();
}

} // namespace zelvane
