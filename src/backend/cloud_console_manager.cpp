/*
 * Turns a button press into a coroutine that builds an address, sends one request, waits for the
 * answer and reports through Results, the log or both. Sign-up and login post a JSON body and keep
 * the token they get under k_fs_token_id. The getdata and openpack calls read the same key and put
 * its value in their params, so one of the first two has to succeed, or another screen has to
 * store a token, before they can carry one. The readiness check begun by start stands apart: it
 * fills db, which none of the four requests reads.
 */
#include "backend/cloud_console_manager.hpp"

#include "backend/backend_request.hpp"
#include "backend/screen_steps.hpp"
#include "backend/token_answer.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/tasks/completion.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::backend {

namespace {

constexpr std::string_view k_console_function = "center";

} // namespace

std::string masked_token(const std::string& /*token*/) { return "************"; }

void CloudConsoleManager::describe(ControllerTable<CloudConsoleManager>& table) {
  table.operation("CreateUserButton", &CloudConsoleManager::CreateUserButton)
      .operation("LoginUserButton", &CloudConsoleManager::LoginUserButton)
      .operation("GetUserInfoButton", &CloudConsoleManager::GetUserInfoButton)
      .operation("PostOpenPack", &CloudConsoleManager::PostOpenPack)
      .field("Results", &CloudConsoleManager::Results);
}

// A void function cannot co_await, so the check is handed over as a task and start returns without
// its result.
void CloudConsoleManager::start() { start_task(check_cloud_client()); }

// The check answers on a thread of the client library; the task goes on here, on the main
// thread, once the answer has come through the main-thread queue.
Task<> CloudConsoleManager::check_cloud_client() {
  CloudClient& client = cloud_client();
  const auto readiness =
      co_await from_callback<CloudReadiness>([&client](const Callback<CloudReadiness>& done) {
        // The callback is captured by value because the answer may come after the outer lambda has
        // returned, when a reference to its parameter would dangle.
        client.check_readiness([done](CloudReadiness answer) { done(std::move(answer)); });
      });
  // On this path db stays empty, so code that uses it has to test the optional first.
  if (!readiness.available) {
    log().error("cloud client cannot run: " + readiness.failure);
    co_return;
  }
  db = client.default_database();
  log().debug("cloud client ready: default database obtained");
}

void CloudConsoleManager::CreateUserButton() {
  // Both texts are read at the press and passed by value, so the coroutine owns them while it is
  // suspended.
  start_task(FS_SignUp(text_of(screen(), "gettext"), text_of(screen(), "getpass")));
}

void CloudConsoleManager::LoginUserButton() {
  start_task(FS_Login(text_of(screen(), "gettext"), text_of(screen(), "getpass")));
}

void CloudConsoleManager::GetUserInfoButton() { start_task(FS_GetData()); }

// With these arguments FS_OpenPack sends the stored token between "003" and "0".
void CloudConsoleManager::PostOpenPack() { start_task(FS_OpenPack("003", 0)); }

void CloudConsoleManager::show(std::string text) const {
  // Results is null until the screen sets it; the text is then dropped with a warning and the
  // calling coroutine goes on.
  if (Results == nullptr) {
    log().warning("CloudConsoleManager: no Results element is set");
    return;
  }
  Results->set_text(std::move(text));
}

std::string CloudConsoleManager::token() const {
  return engine().credentials().get_text(keys::k_fs_token_id);
}

// Only k_fs_token_id is written. The start screen decides by k_token, so a console login does not
// by itself make that screen treat the player as logged in.
void CloudConsoleManager::keep_token(const std::string& token) const {
  engine().credentials().set_text(keys::k_fs_token_id, token);
}

// A success whose body is no token stores nothing, so that an error page never takes the
// place of a token.
Task<> CloudConsoleManager::FS_SignUp(std::string username, std::string password) {
  const auto address = cloud_address(engine().settings(), k_console_function, {{"call", "signup"}});
  // The body is made before the co_await: GCC 12 cannot keep an initializer list inside one.
  const auto body = json_object({{"username", username}, {"password", password}});
  const auto answer = co_await post_json(engine(), address, body);
  if (answer.failed()) {
    log().debug("console sign-up failed: " + answer.error);
    co_return;
  }
  // Sign-up and login answers have separate readers, and both give an empty optional when they
  // find no token.
  const auto token = token_of_sign_up(answer.body);
  if (!token) {
    log().warning("console sign-up: the answer holds no token; nothing stored");
    co_return;
  }
  show("Token: " + masked_token(*token));
  log().debug("console sign-up: user created");
  keep_token(*token);
}

Task<> CloudConsoleManager::FS_Login(std::string username, std::string password) {
  const auto address = cloud_address(engine().settings(), k_console_function, {{"call", "login"}});
  const auto body = json_object({{"username", username}, {"password", password}});
  const auto answer = co_await post_json(engine(), address, body);
  if (answer.failed()) {
    // The screen gets the body the backend sent, while the log gets the request's own error text.
    show("Error: " + answer.body);
    log().debug("console login failed: " + answer.error);
    co_return;
  }
  const auto token = token_of_login(answer.body);
  if (!token) {
    show("Error: the answer holds no token");
    log().warning("console login: the answer holds no token; nothing stored");
    co_return;
  }
  show("Connected as: " + masked_token(*token));
  log().debug("console login: connected");
  keep_token(*token);
}

Task<> CloudConsoleManager::FS_GetData() {
  const auto address = cloud_address(engine().settings(), k_console_function,
                                     {{"call", "getdata"}, {"params", token()}});
  const auto answer = co_await get(engine(), address);
  if (answer.failed()) {
    log().debug("console getdata failed: " + answer.error);
    co_return;
  }
  const auto line = "User info received: " + answer.body;
  show(line);
  log().debug(line);
}

Task<> CloudConsoleManager::FS_OpenPack(std::string collection, int flame) {
  // The three parts are told apart by position: collection "003", token "abc" and flame 0 give
  // "003|abc|0".
  const auto params = collection + "|" + token() + "|" + std::to_string(flame);
  const auto address = cloud_address(engine().settings(), k_console_function,
                                     {{"call", "openpack"}, {"params", params}});
  const auto answer = co_await get(engine(), address);
  if (answer.failed()) {
    log().debug("console openpack failed: " + answer.error);
    co_return;
  }
  show(answer.body);
  log().debug("[Open Pack]" + answer.body);
}

} // namespace zelvane::backend
