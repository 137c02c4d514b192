/*
 * Gives a player an account without asking for a name. A stored guest name is the mark of an
 * existing guest: start shows it, and ConnectAsGuest goes straight to the welcome screen. Without
 * it, and without a token, FS_SendData signs up a random name and stores tokens and name only
 * after a usable answer, so a failed try can simply be repeated.
 */
#include "backend/init_guest_mode.hpp"

#include "backend/backend_request.hpp"
#include "backend/token_answer.hpp"
#include "local/screen_message_box.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random_source.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::backend {

namespace {

constexpr int k_first_guest_number = 100000000;
// The end is exclusive, so the largest number drawn is 999999998 and every result has nine digits.
constexpr int k_guest_number_end = 999999999;

std::string highlighted(const std::string& name) { return "<color=#8cff92>" + name + "</color>"; }

} // namespace

void InitGuestMode::describe(ControllerTable<InitGuestMode>& table) {
  table.operation("ConnectAsGuest", &InitGuestMode::ConnectAsGuest)
      .field("guestText", &InitGuestMode::guestText);
}

void InitGuestMode::start() {
  auto& preferences = engine().preferences();
  const auto guest = preferences.get_text(keys::k_guest_username);
  if (guest.empty()) {
    preferences.set_text(keys::k_guest_username, "");
    return;
  }
  log().debug("already connected as " + highlighted(guest));
  if (guestText != nullptr) {
    guestText->set_text("Play as " + highlighted(guest));
  }
}

std::string InitGuestMode::GetRandomUID() {
  return "Guest" +
         std::to_string(engine().random().range(k_first_guest_number, k_guest_number_end));
}

void InitGuestMode::ConnectAsGuest() {
  // The guest name is tested before the token, because a signed-up guest has both and would
  // otherwise get the "already connected" message.
  if (!engine().preferences().get_text(keys::k_guest_username).empty()) {
    engine().load_screen("welcome");
    return;
  }
  if (engine().credentials().get_text(keys::k_token).empty()) {
    start_task(FS_SendData());
    return;
  }
  local::ScreenMessageBox(screen().root()).show("Login Error", "You are already connected");
}

Task<> InitGuestMode::FS_SendData() {
  // Each call draws a new number, so the name is kept here for both the request and the later
  // store.
  const auto name = GetRandomUID();
  const auto address = cloud_address(engine().settings(), "center2gen", {{"call", "signup"}});
  const auto body = json_object({{"username", name}, {"password", name}, {"fromguest", ""}});
  const auto answer = co_await post_json(engine(), address, body);
  if (answer.failed()) {
    log().debug("guest sign-up failed: " + answer.error);
    co_return;
  }
  const auto token = token_of_sign_up(answer.body);
  if (!token) {
    log().warning("guest sign-up: the answer holds no token; nothing stored");
    co_return;
  }
  log().debug("guest account created; token received");
  engine().credentials().set_text(keys::k_token, *token);
  engine().credentials().set_text(keys::k_fs_token_id, *token);
  engine().preferences().set_text(keys::k_guest_username, name);
  // The screen changes last, since the welcome screen looks for k_token as it starts.
  engine().load_screen("welcome");
}

} // namespace zelvane::backend
