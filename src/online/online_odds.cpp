/*
 * Answers a tap on an odds control. The pack id comes from the tile's label or is the fixed daily
 * id, and both operations pass it to open_odds_of, which requests the published table, picks the
 * pack's entry and fills the panel. A failed request, an unreadable answer and an unlisted pack
 * all end in the same message box.
 */
#include "online/online_odds.hpp"

#include "backend/backend_request.hpp"
#include "catalogue/odds_codec.hpp"
#include "catalogue/pack_ids.hpp"
#include "catalogue/parts/odds_panel.hpp"
#include "local/screen_message_box.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <array>

namespace zelvane::online {

namespace {

constexpr std::string_view k_failure_title = "ODDS";
constexpr std::string_view k_failure_body = "The odds could not be loaded. Try again later.";

} // namespace

void OnlineOdds::describe(ControllerTable<OnlineOdds>& table) {
  table.operation("OpenOdds", &OnlineOdds::OpenOdds)
      .operation("OpenDailyOdds", &OnlineOdds::OpenDailyOdds);
}

// A control without a parent, or a parent without the label, yields an empty id instead of an
// exception.
std::string OnlineOdds::tile_pack() const {
  auto* parent = element().parent();
  auto* label = parent != nullptr ? parent->find("booster_number") : nullptr;
  return label != nullptr ? label->text() : std::string();
}

Task<> OnlineOdds::OpenOdds() { return open_odds_of(tile_pack()); }

Task<> OnlineOdds::OpenDailyOdds() { return open_odds_of(std::string(catalogue::k_daily_pack_id)); }

// Owns its copy of the id, which was read at the tap, so the tile may change during the wait.
Task<> OnlineOdds::open_odds_of(std::string pack_id) {
  if (m_asking) {
    co_return;
  }
  m_asking = true;
  const auto answer = co_await backend::get(
      engine(), backend::web_address(
                    engine().settings(), "odds.php",
                    backend::Query().add("token", engine().credentials().get_text(keys::k_token))));
  // Lowered as soon as the answer is in, before it is judged, so that the player can tap again
  // after a failure.
  m_asking = false;
  const auto published =
      answer.succeeded() ? catalogue::parse_published_odds(answer.body) : std::nullopt;
  const auto mode = catalogue::is_special_pack(pack_id) ? catalogue::OddsMode::special
                                                        : catalogue::OddsMode::normal;
  const auto* first =
      published ? catalogue::find_published_odds(*published, pack_id, mode) : nullptr;
  // Past this check published holds a value, because first is non-null only when it does; the
  // lookup below relies on that. Its flame entry may be null, and the panel is then given a null
  // second section.
  if (first == nullptr) {
    log().warning("no odds for pack '" + pack_id + "'" +
                  (answer.error.empty() ? std::string() : " (" + answer.error + ")"));
    local::ScreenMessageBox(screen().root()).show(k_failure_title, k_failure_body);
    co_return;
  }
  // A regular pack is shown with its flame opening below it; a special or daily pack has none.
  const std::array sections{
      first, catalogue::find_published_odds(*published, pack_id, catalogue::OddsMode::flame)};
  catalogue::show_odds_panel(screen(), sections);
}

} // namespace zelvane::online
