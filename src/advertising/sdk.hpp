#pragma once

#include "platform/engine/controller_type.hpp"

#include <string>

namespace zelvane {

// Starts the advertising service once, when its element wakes (`InitializeAds`). The game ids
// and the test mode are the settings `ads.*` unless the screen's layout gives them; test mode
// is on only while both the screen and the settings leave it on, so that a release build turns
// it off in one place.
class sdk final : public Controller {
public:
  static void describe(ControllerTable<sdk>& table);

  void wake() override;

  void InitializeAds();

  std::string _androidGameId;
  std::string _iOSGameId;
  bool _testMode = true;
  // The game id in use, chosen at initialisation.
  std::string _gameId;
};

} // namespace zelvane
