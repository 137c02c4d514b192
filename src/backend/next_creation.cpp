/*
 * Leads the player through the numbered pages of account creation. NextRequest checks the input of
 * the page being left: the name goes to FS_Usercheck, which moves on if the backend calls it free,
 * and the passwords go to FS_SendData, which signs up. The steps hand values over through the
 * stores, not through arguments, so the name and password must be stored before the sign-up
 * starts. loadandwait does the page changes, and after the last page it loads the welcome screen.
 */
#include "backend/next_creation.hpp"

#include "backend/backend_request.hpp"
#include "backend/name_rule.hpp"
#include "backend/screen_steps.hpp"
#include "backend/token_answer.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/tasks/awaitables.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::backend {

namespace {

constexpr Vec3 k_confetti_shown{160.0F, 160.0F, 160.0F};
// Hiding sets width and height to zero and leaves the element active, so showing it again takes no
// more than another scale.
constexpr Vec3 k_confetti_hidden{0.0F, 0.0F, 160.0F};
constexpr std::string_view k_username_error = "USERNAME_ERROR";
constexpr std::string_view k_username_taken = "USERNAME_TAKEN";
constexpr std::string_view k_too_long = "username is longer than 15 chars or contains spaces";
constexpr std::string_view k_taken = "username already used";

void scale_confetti(const Screen& screen, Vec3 scale) {
  if (Element* confetti = screen.find("confetti")) {
    confetti->set_scale(scale);
  }
}

} // namespace

void nextcreation::describe(ControllerTable<nextcreation>& table) {
  table.operation("NextRequest", &nextcreation::NextRequest);
}

void nextcreation::start() {
  const auto guest = engine().preferences().get_text(keys::k_guest_username);
  if (guest.empty()) {
    // An empty name means there is no guest to take over, and the notice stays as the screen has
    // it.
    return;
  }
  set_shown(screen(), "notifcenter", true);
  set_text(screen(), "tmptmp",
           "you are creating an account with the <color=#8cff92>" + guest + "</color> data.");
}

void nextcreation::show_error(std::string message) const {
  set_text(screen(), "errortext", std::move(message));
  play_on(screen(), "errorpanel", "errorON");
}

// The argument is the number of the page to reach: 1 checks the name, 2 checks the passwords, and
// other values change the page without a check.
void nextcreation::NextRequest(int towards) {
  auto& preferences = engine().preferences();
  if (towards == 1) {
    const auto name = text_of(screen(), "userfield");
    preferences.set_text(keys::k_reg_username, name);
    if (follows_name_rule(name)) {
      // The page does not change here; name_answer moves from 0 to 1 once the backend has
      // answered.
      start_task(FS_Usercheck(0, 1));
    } else {
      show_error("username contains spaces or special chars !");
      log().debug("BIIP -1");
    }
    return;
  }
  if (towards == 2) {
    const auto first = text_of(screen(), "pass1");
    const auto second = text_of(screen(), "pass2");
    // The name comes from the preferences, where the first step stored it, and is checked again
    // because that step stores it before testing it.
    const auto name = preferences.get_text(keys::k_reg_username);
    if (first == second && follows_name_rule(first) && follows_name_rule(name)) {
      set_text(screen(), "uppertext", "WELCOME !");
      scale_confetti(screen(), k_confetti_shown);
      start_task(loadandwait(1, 2));
      // Must come before FS_SendData starts, which reads the password back from the credentials.
      engine().credentials().set_text(keys::k_reg_password, first);
      log().debug("password chosen");
      // A provisional token until the sign-up answers with the real one.
      engine().credentials().set_text(keys::k_token, name + "|" + first);
      start_task(FS_SendData());
    } else {
      // If both texts follow the rule, the failed condition above leaves only a mismatch: "abc1"
      // and "abc2" give the first message, "ab c" typed twice gives the second.
      const bool only_repetition_differs = follows_name_rule(first) && follows_name_rule(name);
      show_error(only_repetition_differs ? "passwords are not the same"
                                         : "password and user must be only letters and numbers.");
      log().debug("BIIP");
    }
    return;
  }
  // For example, 3 fades out page 2 and brings in page 3.
  start_task(loadandwait(towards - 1, towards));
}

Task<> nextcreation::loadandwait(int oldone, int towards) {
  const auto old_page = std::to_string(oldone);
  play_on(screen(), old_page, "fadenextON");
  // Gives the fade a tenth of a second on the screen before the old page is hidden.
  co_await wait_seconds(0.1);
  set_shown(screen(), old_page, false);
  // Elements named "1" to "3" can be brought in; with another number the old page goes and no new
  // one comes.
  if (towards >= 1 && towards <= 3) {
    const auto page = std::to_string(towards);
    set_shown(screen(), page, true);
    play_on(screen(), page, "fadenextOFF");
  }
  if (towards == 3) {
    scale_confetti(screen(), k_confetti_hidden);
    // The last page stays for four seconds, and then the welcome screen runs its own start.
    co_await wait_seconds(4.0);
    engine().load_screen("welcome");
  }
}

void nextcreation::name_answer(bool free, int oldone, int towards) {
  if (free) {
    start_task(loadandwait(oldone, towards));
    set_text(screen(), "uppertext", "CHOOSE A PASSWORD");
    return;
  }
  log().debug("username already used");
  show_error(std::string(k_taken));
}

Task<> nextcreation::FS_Usercheck(int oldone, int towards) {
  const auto name = text_of(screen(), "userfield");
  engine().preferences().set_text(keys::k_reg_username, name);
  const auto address = cloud_address(engine().settings(), "center2gen",
                                     {{"call", "getdata"}, {"params", "username=" + name}});
  const auto answer = co_await get(engine(), address);
  // The backend refuses a name it would never keep with its word, which says more than
  // "already used".
  if (answer.refused() && answer.body == k_username_error) {
    show_error(std::string(k_too_long));
    co_return;
  }
  // A name counts as free only when the request succeeded and the body is exactly "0".
  name_answer(answer.succeeded() && answer.body == "0", oldone, towards);
}

Task<> nextcreation::FS_SendData() {
  auto& preferences = engine().preferences();
  auto& credentials = engine().credentials();
  const bool from_guest = !preferences.get_text(keys::k_guest_username).empty();
  const auto address = cloud_address(engine().settings(), "center2gen", {{"call", "signup"}});
  // The guest's token is read from k_fs_token_id because NextRequest has just overwritten k_token
  // with the provisional one. Without a guest the field is sent empty.
  const auto fromguest = from_guest ? credentials.get_text(keys::k_fs_token_id) : "";
  const auto body = json_object({{"username", preferences.get_text(keys::k_reg_username)},
                                 {"password", credentials.get_text(keys::k_reg_password)},
                                 {"fromguest", fromguest}});
  const auto answer = co_await post_json(engine(), address, body);
  // The two named refusals are tested ahead of the general failure, which only logs, so that their
  // reasons reach the player.
  if (answer.refused() && answer.body == k_username_error) {
    show_error(std::string(k_too_long));
    co_return;
  }
  if (answer.refused() && answer.body == k_username_taken) {
    show_error(std::string(k_taken));
    co_return;
  }
  if (answer.failed()) {
    log().debug("sign-up failed: " + answer.error);
    co_return;
  }
  const auto token = token_of_sign_up(answer.body);
  if (!token) {
    log().warning("sign-up: the answer holds no token; nothing stored");
    co_return;
  }
  credentials.set_text(keys::k_token, *token);
  credentials.set_text(keys::k_fs_token_id, *token);
  // Cleared only once the new token is stored: from here on the guest control and this screen's
  // start find no guest to resume or take over.
  preferences.set_text(keys::k_guest_username, "");
  log().debug("account created; token received");
}

} // namespace zelvane::backend
