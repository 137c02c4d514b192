// The opening requests of BasicFuncs, in their cloud form (the one the screens start) and
// their web form (kept with the same contract).
#include "backend/backend_request.hpp"
#include "catalogue/pack_list.hpp"
#include "local/ad_manager_calls.hpp"
#include "online/basic_funcs.hpp"
#include "online/failure_presentation.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/net/picture_downloader.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::online {

namespace {

constexpr std::string_view k_booster_screen = "oldbooster";
constexpr int k_daily_packs = 3;
constexpr int k_daily_pack_for_an_ad = 2;

// Packs three values into one parameter, in this order: pack 12 with flame on becomes
// "12||token||1".
std::string openpack_address(const Engine& engine, std::string_view pack, std::string_view token,
                             std::string_view flame) {
  const auto params = std::string(pack) + "||" + std::string(token) + "||" + std::string(flame);
  return backend::cloud_address(engine.settings(), "center2gen",
                                backend::Query().add("call", "openpack").add("params", params));
}

} // namespace

// Turns an answer into a response, or shows the unreadable notice and returns nothing, so callers
// just stop without a notice of their own. Transport failures that a caller has not caught end
// here as well, with their error added to the log. The wave argument tells the parser whether the
// answer should carry a wave; the special openings expect one.
std::optional<OpeningResponse> BasicFuncs::read_opening(const backend::Answer& answer,
                                                        OpeningResponse::Wave wave) {
  log().debug("[!] response from the server (may be delaited) : " + answer.body);
  auto response = OpeningResponse::parse(answer.body, wave);
  if (!response) {
    log().warning("the opening answer could not be read" +
                  (answer.error.empty() ? std::string() : " (" + answer.error + ")"));
    present(failures::k_unreadable);
    return std::nullopt;
  }
  log().debug(response->packet);
  log().debug(std::to_string(response->level) + " " + std::to_string(response->experience_before));
  return response;
}

void BasicFuncs::handle_opening(const backend::Answer& answer, OpeningResponse::Wave wave) {
  if (const auto response = read_opening(answer, wave)) {
    // Stored before the screen changes, because the reveal reads the result back from the
    // preferences when it starts.
    response->store(engine().preferences());
    engine().load_screen(k_booster_screen);
  }
}

// The cloud form of a regular opening. The flame setting is held as text, so "true" is sent as "1"
// and anything else as "0". A failed answer stops at the money notice and is not parsed.
Task<> BasicFuncs::FS_OpenPack() {
  log().debug("here");
  alreadyinorder = true;
  engine().pictures().clear_cache();
  auto& preferences = engine().preferences();
  const auto answer =
      co_await backend::get(engine(), openpack_address(engine(), preferences.get_text(keys::k_coll),
                                                       token(), flamemode == "true" ? "1" : "0"));
  if (answer.failed()) {
    log().debug(answer.error);
    present(failures::k_money);
    co_return;
  }
  handle_opening(answer, OpeningResponse::Wave::absent);
}

// The web form sends the flame text as it is, not as 1 or 0, and recognises the money refusal by
// the answer's body instead of by a failed request.
Task<> BasicFuncs::GetData() {
  alreadyinorder = true;
  engine().pictures().clear_cache();
  const auto answer = co_await backend::get(
      engine(),
      backend::web_address(engine().settings(), "test_v5.php",
                           backend::Query()
                               .add("token", token())
                               .add("booster", engine().preferences().get_text(keys::k_coll))
                               .add("flame", flamemode)));
  if (answer.body == "MONEY_COUNT_ERROR") {
    present(failures::k_money);
    co_return;
  }
  handle_opening(answer, OpeningResponse::Wave::absent);
}

Task<> BasicFuncs::FS_GetDataForSpecial() {
  log().debug("here");
  alreadyinorder = true;
  engine().pictures().clear_cache();
  // Special packs are never opened in flame.
  const auto answer = co_await backend::get(
      engine(),
      openpack_address(engine(), engine().preferences().get_text(keys::k_coll), token(), "0"));
  // The refusal is a plain word in the body, so it is compared before parsing; otherwise it would
  // go to the parser as if it were an opening.
  if (answer.body == "LEVEL ERROR") {
    present(failures::k_level);
    co_return;
  }
  handle_opening(answer, OpeningResponse::Wave::expected);
}

// Differs from the cloud form in its address, the absence of a flame value and the refusal word;
// the rest of the path is the same.
Task<> BasicFuncs::GetDataForSpecial() {
  log().debug("here");
  alreadyinorder = true;
  engine().pictures().clear_cache();
  const auto answer = co_await backend::get(
      engine(),
      backend::web_address(engine().settings(), "special.php",
                           backend::Query()
                               .add("token", token())
                               .add("booster", engine().preferences().get_text(keys::k_coll))));
  if (answer.body == "CANT_OPEN_SPECIAL") {
    present(failures::k_level);
    co_return;
  }
  handle_opening(answer, OpeningResponse::Wave::expected);
}

// Sends the word "daily" as the pack instead of the stored id. The web form names no pack at all,
// as its page serves only this one.
Task<> BasicFuncs::FS_GetDataForDaily() {
  co_await open_daily(openpack_address(engine(), "daily", token(), "0"), failures::k_daily,
                      "DAILY ERROR");
}

Task<> BasicFuncs::GetDataForDaily() {
  co_await open_daily(backend::web_address(engine().settings(), "dailybooster.php",
                                           backend::Query().add("token", token())),
                      failures::k_daily_web, "NO_MORE_DAILY");
}

// The shared path of both daily forms. The address is owned by the task, but the refusal and its
// word are only referred to across the wait, so callers must pass objects that outlive it, such as
// named constants and string literals.
Task<> BasicFuncs::open_daily(std::string address, const Failure& refusal,
                              std::string_view refusal_word) {
  log().debug("here");
  const auto answer = co_await backend::get(engine(), std::move(address));
  if (answer.body == refusal_word) {
    present(refusal);
    co_return;
  }
  const auto response = read_opening(answer, OpeningResponse::Wave::absent);
  // read_opening has already shown its notice, so leaving here needs no second one.
  if (!response) {
    co_return;
  }
  auto& preferences = engine().preferences();
  response->store(preferences);
  // The backend counted the pack already: a count the page stored badly must not lose it, so
  // such a pack is shown without the advertisement.
  const auto remains_text = preferences.get_text(keys::k_g_remains);
  // Parsed from text, so it can be missing: "2" is below 3 and brings the advertisement, while "3"
  // or unreadable text goes straight to the reveal.
  const auto remains = catalogue::parse_invariant_int(remains_text);
  if (remains && *remains < k_daily_packs) {
    log().debug("SHOWING AD" + remains_text);
    // The purpose is stored before the advertisement is asked for, so it is in place by the time
    // anything reads it.
    preferences.set_int(keys::k_ad_forwhat, k_daily_pack_for_an_ad);
    local::show_rewarded_ad(screen());
  } else {
    log().debug("NOT  SHOWING AD " + remains_text);
  }
  // Runs on both branches and does not wait for the advertisement, which is requested first
  // because that call needs the screen still showing.
  engine().load_screen(k_booster_screen);
}

} // namespace zelvane::online
