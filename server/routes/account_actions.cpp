#include "server/routes/account_actions.hpp"

#include "server/rules/money.hpp"
#include "server/security/names.hpp"
#include "server/security/tokens.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace zelvane::server {

namespace asio = boost::asio;

namespace {

constexpr std::string_view k_json_error = "JSON_ERROR";
constexpr std::string_view k_username_error = "USERNAME_ERROR";
constexpr std::string_view k_username_taken = "USERNAME_TAKEN";
constexpr std::string_view k_password_error = "PASSWORD_ERROR";
constexpr std::string_view k_login_error = "LOGIN_ERROR";
constexpr std::string_view k_locked = "LOCKED";
constexpr std::string_view k_too_many = "TOO_MANY_REQUESTS";
constexpr std::size_t k_longest_password = 128;

struct Form {
  std::string username;
  std::string password;
  std::string fromguest;
};

// The string members of a JSON object body; nullopt for anything else (broken JSON, invalid
// UTF-8, a member of another type, a missing required member).
std::optional<Form> read_form(std::string_view body) {
  const auto json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    return std::nullopt;
  }
  const auto text = [&](const char* member, bool required) -> std::optional<std::string> {
    const auto found = json.find(member);
    if (found == json.end()) {
      return required ? std::nullopt : std::optional<std::string>("");
    }
    if (!found->is_string()) {
      return std::nullopt;
    }
    return found->get<std::string>();
  };
  auto username = text("username", true);
  auto password = text("password", true);
  auto fromguest = text("fromguest", false);
  if (!username || !password || !fromguest) {
    return std::nullopt;
  }
  return Form{std::move(*username), std::move(*password), std::move(*fromguest)};
}

bool acceptable_password(std::string_view password) {
  return !password.empty() && password.size() <= k_longest_password;
}

// A guest is created by the game with its drawn name as password and no guest to move from.
// It never logs in with a password (its name is public on the leaderboard), so no hash is kept.
bool guest_sign_up(const Form& form) {
  return guest_name(form.username) && form.password == form.username && form.fromguest.empty();
}

Answer wait_answer(std::string_view word, std::chrono::seconds wait) {
  Answer answer = refusal(429, word);
  answer.headers.emplace_back("Retry-After", std::to_string(wait.count()));
  return answer;
}

Answer token_answer(const std::string& token) {
  return Answer{200, nlohmann::json{{"tokenId", token}}.dump(), "application/json", {}, nullptr};
}

// Creates the account, or renames the live guest named by `fromguest`, and gives it a new
// token. The guest's old tokens stop working.
Answer settle_sign_up(Backend& backend, const Form& form, const std::string& password_hash) {
  const auto session = backend.storage.session();
  WriteTransaction transaction(*session);
  const std::string token = new_token();
  std::optional<std::int64_t> id;
  const auto guest_token = token_hash(form.fromguest);
  const auto guest = guest_token ? session->account_by_token(*guest_token) : std::nullopt;
  if (guest && guest->guest) {
    const auto owner = session->credentials_by_name(form.username);
    if (owner && owner->id != guest->id) {
      return refusal(409, k_username_taken);
    }
    session->register_guest(guest->id, form.username, password_hash);
    session->revoke_tokens(guest->id);
    id = guest->id;
  } else {
    id = session->create_account(starting_account(form.username, guest_sign_up(form)),
                                 password_hash);
    if (!id) {
      return refusal(409, k_username_taken);
    }
  }
  session->add_token(*id, *token_hash(token));
  transaction.commit();
  if (guest && guest->guest) {
    backend.tokens.forget_account(guest->id);
  }
  return text_answer(token);
}

} // namespace

asio::awaitable<Answer> log_in(Backend& backend, std::string_view body, std::string_view client) {
  const auto form = read_form(body);
  if (!form) {
    co_return refusal(400, k_json_error);
  }
  if (!valid_name(form->username)) {
    co_return refusal(401, k_login_error);
  }
  if (const auto wait = backend.rates.logins.take(client); wait.count() > 0) {
    co_return wait_answer(k_too_many, wait);
  }
  // The place among the hash workers comes first: a login they have no room for is answered
  // busy and not counted, so that a flood cannot lock a player out by filling the queue.
  auto place = backend.hasher.login_place();
  if (!place.admitted()) {
    co_return refusal(503, words::busy);
  }
  // From here on the try counts as failed unless it succeeds.
  if (const auto wait = co_await backend.lockout.try_login(form->username); wait.count() > 0) {
    co_return wait_answer(k_locked, wait);
  }
  const auto credentials = backend.storage.session()->credentials_by_name(form->username);
  if (!credentials || credentials->guest) {
    co_return refusal(401, k_login_error);
  }
  const bool matches =
      co_await backend.hasher.verify(std::move(place), credentials->password_hash, form->password);
  if (!matches) {
    co_return refusal(401, k_login_error);
  }
  const std::string token = new_token();
  bool found = false;
  co_await backend.writes.write(
      LoginLockout::write_key(form->username),
      [&](StorageSession& session) {
        LoginLockout::succeeded(session, form->username);
        found = session.account_by_id(credentials->id).has_value();
        if (found) {
          session.add_token(credentials->id, *token_hash(token));
        }
        return true;
      },
      credentials->id);
  if (!found) {
    co_return refusal(401, k_login_error);
  }
  co_return token_answer(token);
}

asio::awaitable<Answer> sign_up(Backend& backend, std::string_view body, std::string_view client) {
  const auto form = read_form(body);
  if (!form) {
    co_return refusal(400, k_json_error);
  }
  if (!valid_name(form->username)) {
    co_return refusal(400, k_username_error);
  }
  if (!acceptable_password(form->password)) {
    co_return refusal(400, k_password_error);
  }
  if (const auto wait = backend.rates.sign_ups.take(client); wait.count() > 0) {
    co_return wait_answer(k_too_many, wait);
  }
  std::string password_hash;
  if (!guest_sign_up(*form)) {
    // A taken name is refused before the costly hash; the transaction checks it again.
    if (form->fromguest.empty() && backend.storage.session()->name_taken(form->username)) {
      co_return refusal(409, k_username_taken);
    }
    auto hashed = co_await backend.hasher.hash(form->password);
    if (!hashed) {
      co_return refusal(503, words::busy);
    }
    password_hash = std::move(*hashed);
  }
  co_return settle_sign_up(backend, *form, password_hash);
}

} // namespace zelvane::server
