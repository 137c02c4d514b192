/*
 * Answers the web family's calls. The handlers turn query texts into typed values, refuse what
 * does not parse, and pass the rest with the player's token to the shared player actions. A
 * missing parameter is mostly read as empty text, so it takes the same way as a wrong one. The
 * table at the end binds the handlers to their paths, and web_routes() hands it to the router.
 */
#include "platform/core/number_text.hpp"
#include "server/routes/params.hpp"
#include "server/routes/player_actions.hpp"
#include "server/routes/route_table.hpp"

#include <array>

namespace zelvane::server {

namespace asio = boost::asio;

namespace {

// The daily version schedule the game's schedule lookup reads: one version all day.
constexpr std::string_view k_timetable =
    R"({"schedules":[{"start":"00:00","end":"00:00","version":"1"}]})";

asio::awaitable<Answer> pack_list(Backend& backend, const Request& request) {
  // A missing version also differs from "1", so it is refused like a wrong one.
  if (request.value("version") != "1") {
    co_return bad_request();
  }
  co_return text_answer(backend.stock.pack_list(backend.public_url));
}

asio::awaitable<Answer> date_check(Backend& backend, const Request& request) {
  // A missing token is not refused here: it goes on as empty text, and the action called decides
  // the answer. The other handlers that take a token do the same.
  co_return server_date(backend, request.value("token").value_or(""));
}

asio::awaitable<Answer> user_check(Backend& backend, const Request& request) {
  const auto user = request.value("user");
  // A missing name has no default and is refused; the two words are the texts this family uses for
  // the check's result.
  co_return user ? name_check(backend, *user, "true", "false") : bad_request();
}

asio::awaitable<Answer> upgrade(Backend& backend, const Request& request) {
  const auto index = collection_index(request.value("booster").value_or(""));
  // An unknown collection is refused before the purchase starts, so no account is touched for it.
  if (!index) {
    co_return refusal(400, k_pack_error);
  }
  Answer answer = co_await buy_upgrade(backend, request.value("token").value_or(""), *index);
  co_return answer;
}

asio::awaitable<Answer> regular_opening(Backend& backend, const Request& request) {
  // The flame word is read first because the pack choice is built with it. A wrong flame is a bad
  // request, a wrong pack a pack error; with both wrong, the flame decides.
  const auto flame = flame_word(request.value("flame").value_or(""));
  if (!flame) {
    co_return bad_request();
  }
  const auto pack = pack_choice(request.value("booster").value_or(""), *flame);
  // A choice can be well formed and still be of another kind; without this test a special pack
  // could be opened through the regular path.
  if (!pack || pack->kind != catalogue::PackKind::regular) {
    co_return refusal(400, k_pack_error);
  }
  Answer answer =
      co_await open_pack(backend, request.value("token").value_or(""), *pack, k_web_words);
  co_return answer;
}

asio::awaitable<Answer> special_opening(Backend& backend, const Request& request) {
  // Flame is fixed to off: a flame parameter sent with a special pack is not read.
  const auto pack = pack_choice(request.value("booster").value_or(""), Flame::off);
  if (!pack || pack->kind != catalogue::PackKind::special) {
    co_return refusal(400, k_pack_error);
  }
  Answer answer =
      co_await open_pack(backend, request.value("token").value_or(""), *pack, k_web_words);
  co_return answer;
}

asio::awaitable<Answer> daily_opening(Backend& backend, const Request& request) {
  // The pack is fixed, so the token is all that is read from the request.
  const PackChoice daily{catalogue::PackKind::daily, "daily", Flame::off};
  Answer answer =
      co_await open_pack(backend, request.value("token").value_or(""), daily, k_web_words);
  co_return answer;
}

asio::awaitable<Answer> double_sum(Backend& backend, const Request& request) {
  // Only the form of the sum is checked here; whether it may be doubled is left to the action.
  const auto sum = money_sum(request.value("a").value_or(""));
  if (!sum) {
    co_return bad_request();
  }
  Answer answer =
      co_await double_latest_earnings(backend, request.value("token").value_or(""), *sum);
  co_return answer;
}

asio::awaitable<Answer> state(Backend& backend, const Request& request) {
  co_return player_state(backend, request.value("token").value_or(""));
}

asio::awaitable<Answer> odds(Backend& backend, const Request& request) {
  co_return pack_odds(backend, request.value("token").value_or(""));
}

asio::awaitable<Answer> card_page(Backend& backend, const Request& request) {
  const auto ultra = truth_word(request.value("ultra").value_or(""));
  const auto from = whole_number<int>(request.value("from").value_or(""));
  const auto collection = request.value("coll").value_or("");
  // Both values must parse before the collection is looked at, so a request with a wrong "from"
  // and a wrong "coll" gets the bad request answer, not the pack error.
  if (!ultra || !from) {
    co_return bad_request();
  }
  if (!card_collection(collection)) {
    co_return refusal(400, k_pack_error);
  }
  co_return collection_page(backend, request.value("token").value_or(""), collection,
                            CardPage{*ultra, *from});
}

asio::awaitable<Answer> history(Backend& backend, const Request& request) {
  co_return opening_history(backend, request.value("token").value_or(""));
}

asio::awaitable<Answer> ranking(Backend& backend, const Request& request) {
  const auto mode = leaderboard_mode(request.value("mode").value_or(""));
  // The mode has no default: a request without one is refused with the same word as an unknown
  // mode.
  if (!mode) {
    co_return refusal(400, "MODE_ERROR");
  }
  co_return leaderboard(backend, request.value("token").value_or(""), *mode);
}

asio::awaitable<Answer> deletion(Backend& backend, const Request& request) {
  Answer answer = co_await delete_account(backend, request.value("token").value_or(""));
  co_return answer;
}

asio::awaitable<Answer> timetable(Backend& /*backend*/, const Request& /*request*/) {
  co_return Answer{200, std::string(k_timetable), "application/json", {}, nullptr};
}

// These forms put a password into the address, where proxies and access logs keep it; the
// game logs in and signs up by POST instead.
asio::awaitable<Answer> retired(Backend& /*backend*/, const Request& /*request*/) {
  co_return refusal(410, words::gone);
}

// The path must match in full, and a POST to a get-only entry is answered 405 by the router. The
// retired forms accept both methods so that either one reaches the 410 answer.
constexpr std::array k_web_routes{
    RouteEntry{"/vrell/androidstock_v0.php", Methods::get, pack_list},
    RouteEntry{"/vrell/verifdate.php", Methods::get, date_check},
    RouteEntry{"/vrell/verifuser.php", Methods::get, user_check},
    RouteEntry{"/vrell/upgrade_v3.php", Methods::get, upgrade},
    RouteEntry{"/vrell/test_v5.php", Methods::get, regular_opening},
    RouteEntry{"/vrell/special.php", Methods::get, special_opening},
    RouteEntry{"/vrell/dailybooster.php", Methods::get, daily_opening},
    RouteEntry{"/vrell/double.php", Methods::get, double_sum},
    RouteEntry{"/vrell/data_v4.php", Methods::get, state},
    RouteEntry{"/vrell/getcards.php", Methods::get, card_page},
    RouteEntry{"/vrell/odds.php", Methods::get, odds},
    RouteEntry{"/vrell/history.php", Methods::get, history},
    RouteEntry{"/vrell/leaderboard_v2.php", Methods::get, ranking},
    RouteEntry{"/vrell/deletion.php", Methods::get, deletion},
    RouteEntry{"/vrell/timetable.json", Methods::get, timetable},
    RouteEntry{"/vrell/veriftoken.php", Methods::get_or_post, retired},
    RouteEntry{"/vrell/signup.php", Methods::get_or_post, retired},
};

} // namespace

// The span views an array that lives as long as the program, so the router can keep pointers to
// its entries.
std::span<const RouteEntry> web_routes() { return k_web_routes; }

} // namespace zelvane::server
