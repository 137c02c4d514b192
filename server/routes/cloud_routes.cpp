/*
 * Serves calls addressed by path or by a "call" value, turning their text parameters into typed
 * values for the shared account and player actions. For the two call-based paths, call() settles
 * the name first, then the method, then the presence of params, and only then picks the helper
 * that splits them. Malformed values are refused here before an action starts, while the token is
 * passed on as text and judged by the action. The table at the end links each path to its
 * coroutine.
 */
#include "server/routes/account_actions.hpp"
#include "server/routes/params.hpp"
#include "server/routes/player_actions.hpp"
#include "server/routes/route_table.hpp"

#include <array>

namespace zelvane::server {

namespace asio = boost::asio;

namespace {

constexpr std::string_view k_name_query = "username=";

Answer wrong_method() { return refusal(405, words::method_not_allowed); }

// openpack's params: pack, token and flame flag joined by `separator`.
asio::awaitable<Answer> opening(Backend& backend, std::string_view params,
                                std::string_view separator) {
  // With "||" as separator, "003||abc||0" gives the pack "003", the token "abc" and flame off. The
  // flag is read before the pack because pack_choice refuses flame for special and daily packs.
  const auto parts = split(params, separator);
  if (parts.size() != 3) {
    co_return bad_request();
  }
  const auto flame = flame_flag(parts[2]);
  if (!flame) {
    co_return bad_request();
  }
  const auto pack = pack_choice(parts[0], *flame);
  if (!pack) {
    co_return refusal(400, k_pack_error);
  }
  Answer answer = co_await open_pack(backend, parts[1], *pack, k_cloud_words);
  co_return answer;
}

// getdata's params: a token, or "username=" and a name to check ("0" free, "1" taken).
Answer data(Backend& backend, std::string_view params) {
  if (params.starts_with(k_name_query)) {
    return name_check(backend, params.substr(k_name_query.size()), "0", "1");
  }
  return player_state(backend, params);
}

Answer cards(Backend& backend, std::string_view params) {
  // The collection leads and the token follows here, while in ranking() the token leads.
  const auto parts = split(params, "||");
  if (parts.size() != 2) {
    return bad_request();
  }
  if (!card_collection(parts[0])) {
    return refusal(400, k_pack_error);
  }
  return collection_cards(backend, parts[1], parts[0]);
}

Answer ranking(Backend& backend, std::string_view params) {
  const auto parts = split(params, "||");
  if (parts.size() != 2) {
    return bad_request();
  }
  const auto mode = leaderboard_mode(parts[1]);
  if (!mode) {
    return refusal(400, "MODE_ERROR");
  }
  return leaderboard(backend, parts[0], *mode);
}

// The calls of center2gen and of the test console's center, which differ only in the
// separator of openpack's params and in the calls they have.
enum class Family { center2gen, center };

asio::awaitable<Answer> call(Backend& backend, const Request& request, Family family) {
  const auto name = request.value("call");
  if (!name) {
    co_return bad_request();
  }
  // These two take their data from the body, so they are settled before params is asked for.
  if (*name == "login" || *name == "signup") {
    if (request.method != Method::post) {
      co_return wrong_method();
    }
    if (*name == "login") {
      Answer answer = co_await log_in(backend, request.body, request.client);
      co_return answer;
    }
    Answer answer = co_await sign_up(backend, request.body, request.client);
    co_return answer;
  }
  const bool known =
      *name == "getdata" || *name == "openpack" ||
      (family == Family::center2gen && (*name == "getcards" || *name == "getleaderboard"));
  // The name is judged before the method, so an unknown call gets 400 whatever its method, and
  // getcards is unknown to the center family.
  if (!known) {
    co_return refusal(400, words::unknown_call);
  }
  if (request.method != Method::get) {
    co_return wrong_method();
  }
  const auto params = request.value("params");
  if (!params) {
    co_return bad_request();
  }
  if (*name == "getdata") {
    // Only center2gen reads the "username=" form; for center the whole value is taken as the
    // token.
    co_return family == Family::center2gen ? data(backend, *params)
                                           : player_state(backend, *params);
  }
  if (*name == "openpack") {
    Answer answer = co_await opening(backend, *params, family == Family::center2gen ? "||" : "|");
    co_return answer;
  }
  // The known test above leaves just getcards and getleaderboard here, so the second needs no
  // comparison.
  co_return *name == "getcards" ? cards(backend, *params) : ranking(backend, *params);
}

asio::awaitable<Answer> center2gen(Backend& backend, const Request& request) {
  Answer answer = co_await call(backend, request, Family::center2gen);
  co_return answer;
}

asio::awaitable<Answer> center(Backend& backend, const Request& request) {
  Answer answer = co_await call(backend, request, Family::center);
  co_return answer;
}

asio::awaitable<Answer> double_sum(Backend& backend, const Request& request) {
  // A missing sum becomes an empty text, which money_sum refuses, so it ends in the same bad
  // request as a malformed one.
  const auto sum = money_sum(request.value("sum").value_or(""));
  if (!sum) {
    co_return bad_request();
  }
  Answer answer =
      co_await double_latest_earnings(backend, request.value("token").value_or(""), *sum);
  co_return answer;
}

asio::awaitable<Answer> deletion(Backend& backend, const Request& request) {
  Answer answer = co_await delete_account(backend, request.value("token").value_or(""));
  co_return answer;
}

// Both methods are let through for the first two paths because call() picks the allowed one by
// name: POST for login and signup, GET for the others.
constexpr std::array k_cloud_routes{
    RouteEntry{"/center2gen", Methods::get_or_post, center2gen},
    RouteEntry{"/center", Methods::get_or_post, center},
    RouteEntry{"/double", Methods::get, double_sum},
    RouteEntry{"/deletion", Methods::get, deletion},
};

} // namespace

std::span<const RouteEntry> cloud_routes() { return k_cloud_routes; }

} // namespace zelvane::server
