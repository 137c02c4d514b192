// The upgrade request of BasicFuncs (web form only), and the local game's answer to it.
#include "backend/backend_request.hpp"
#include "catalogue/money_format.hpp"
#include "local/screen_message_box.hpp"
#include "local/screen_parts.hpp"
#include "online/basic_funcs.hpp"
#include "online/failure_presentation.hpp"
#include "online/upgrade_lists.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::online {

void BasicFuncs::UpgradeBooster(int coll) { start_task(SendUpRequest(coll)); }

Task<> BasicFuncs::SendUpRequest(int coll) {
  log().debug("here");
  const auto booster = "00" + std::to_string(coll);
  const auto answer = co_await backend::get(
      engine(),
      backend::web_address(engine().settings(), "upgrade_v3.php",
                           backend::Query().add("token", token()).add("booster", booster)));
  log().debug(answer.body);
  if (answer.body == "MONEY_COUNT_ERROR") {
    present(failures::k_upgrade_money);
    co_return;
  }
  if (answer.body == "MAX_UPGRADES_ERROR") {
    present(failures::k_upgrade_max);
    co_return;
  }
  // Only a whole answer of a request that succeeded is kept: the stars, prices and money of
  // the page come from it, and an error page that happens to read as one was not an upgrade.
  const auto lists = answer.failed() ? std::nullopt : UpgradeLists::parse_response(answer.body);
  if (!lists) {
    log().warning("the upgrade answer could not be read" +
                  (answer.error.empty() ? std::string() : " (" + answer.error + ")"));
    co_return;
  }
  screen().get("MoneyText").set_text(catalogue::money_format(*lists->money) + " $");
  engine().preferences().set_text(keys::k_g_upgrades, answer.body);
  for (std::size_t number = 0; number < k_collections; ++number) {
    if (!show_stars(screen(), *lists, number)) {
      break;
    }
  }
}

void BasicFuncs::ServerOnly(int coll) {
  auto& preferences = engine().preferences();
  preferences.set_int(keys::k_temp_is_flame, 0);
  local::ScreenMessageBox(screen().root())
      .show("SERVER ONLY", "This feature is not yet available offline.");
  local::play_sound_effect(preferences, errorsound);
  play_canvas("MenuByBackTrans");
  log().debug("otherwise, upboost(" + std::to_string(coll) + ")");
}

} // namespace zelvane::online
