/*
 * Sends the login form to the backend and, on success, stores what later screens need. LoginNow
 * reads the fields and starts FS_Login, which either stores the token and loads the welcome screen
 * or plays the error panel and leaves the form in place. Apart from that, frame keeps a masked
 * copy of the password up to date, and the two eye controls switch the field's own masking.
 */
#include "backend/init_login.hpp"

#include "backend/backend_request.hpp"
#include "backend/screen_steps.hpp"
#include "backend/token_answer.hpp"
#include "platform/core/log.hpp"
#include "platform/core/utf8_text.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::backend {

void InitLogin::describe(ControllerTable<InitLogin>& table) {
  table.operation("LoginNow", &InitLogin::LoginNow)
      .operation("HidePass", &InitLogin::HidePass)
      .operation("ShowPass", &InitLogin::ShowPass);
}

void InitLogin::frame(float /*delta*/) {
  Element* hidden = screen().find("passchidden");
  if (hidden != nullptr) {
    // The row is sized by character_count, not by size(), which counts bytes: "é" takes two bytes
    // in UTF-8.
    hidden->set_text(std::string(character_count(text_of(screen(), "passc")), '*'));
  }
}

// The password field masks itself rather than giving its place to the masked copy: a field
// scaled away could no longer be typed in.
void InitLogin::HidePass() {
  set_masked(screen(), "passc", true);
  set_shown(screen(), "closed-eye", true);
  set_shown(screen(), "opened-eye", false);
}

// The exact reverse of HidePass; the mask and the two eye pictures must change together, or the
// eye would show the wrong state.
void InitLogin::ShowPass() {
  set_masked(screen(), "passc", false);
  set_shown(screen(), "closed-eye", false);
  set_shown(screen(), "opened-eye", true);
}

void InitLogin::LoginNow() {
  start_task(FS_Login(text_of(screen(), "userc"), text_of(screen(), "passc")));
}

void InitLogin::refused() const {
  log().debug("somethin aint right there");
  play_on(screen(), "errorpanel", "errorON");
}

Task<> InitLogin::FS_Login(std::string username, std::string password) {
  const auto address = cloud_address(engine().settings(), "center2gen", {{"call", "login"}});
  const auto body = json_object({{"username", username}, {"password", password}});
  const auto answer = co_await post_json(engine(), address, body);
  if (answer.failed()) {
    refused();
    log().debug("login failed: " + answer.error);
    co_return;
  }
  const auto token = token_of_login(answer.body);
  if (!token) {
    refused();
    log().warning("login: the answer holds no token; nothing stored");
    co_return;
  }
  auto& credentials = engine().credentials();
  credentials.set_text(keys::k_token, *token);
  // The same token goes under both keys: the start screen reads k_token, while the console and a
  // guest's account creation read k_fs_token_id.
  credentials.set_text(keys::k_fs_token_id, *token);
  credentials.set_text(keys::k_reg_password, text_of(screen(), "passc"));
  engine().preferences().set_text(keys::k_reg_username, text_of(screen(), "userc"));
  log().debug("login: token received");
  // Loading comes after the stores because InitWelcome tests for k_token on its start.
  engine().load_screen("welcome");
}

} // namespace zelvane::backend
