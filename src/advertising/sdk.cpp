/*
 * Fills the advertising settings a layout left blank when the element wakes, then starts the
 * process's advertising service with the game id of the platform. The outcome is only logged, and
 * nothing here waits for it.
 */
#include "advertising/sdk.hpp"

#include "advertising/advertising_provider.hpp"
#include "advertising/advertising_service.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "state/settings.hpp"

#include <memory>

namespace zelvane {

namespace {

// This game runs on no iPhone, so the other platforms' id is the one in use.
constexpr bool k_on_iphone = false;

class InitialisationLog final : public AdInitListener {
public:
  void on_initialization_completed() override { log().debug("Advertising initialised"); }
  void on_initialization_failed(AdInitError error, const std::string& message) override {
    log().debug("Advertising initialisation failed: " + std::string(ad_error_name(error)) + " - " +
                message);
  }
};

} // namespace

void sdk::describe(ControllerTable<sdk>& table) {
  table.operation("InitializeAds", &sdk::InitializeAds)
      .field("_androidGameId", &sdk::_androidGameId)
      .field("_iOSGameId", &sdk::_iOSGameId)
      .field("_testMode", &sdk::_testMode);
}

void sdk::wake() {
  const auto& ads = engine().settings().ads;
  // Only an empty id is replaced, so an id from the layout wins over the settings.
  if (_androidGameId.empty()) {
    _androidGameId = ads.android_game_id;
  }
  if (_iOSGameId.empty()) {
    _iOSGameId = ads.ios_game_id;
  }
  // Either side can turn test mode off and neither can turn it back on: true from the layout with
  // false from the settings gives false.
  _testMode = _testMode && ads.test_mode;
  InitializeAds();
}

void sdk::InitializeAds() {
  _gameId = k_on_iphone ? _iOSGameId : _androidGameId;
  // The listener has no other owner, so it lives only as long as the service holds it.
  advertising_service().initialise(_gameId, _testMode, std::make_shared<InitialisationLog>());
}

} // namespace zelvane
