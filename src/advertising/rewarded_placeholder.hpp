#pragma once

#include "advertising/advertising_service.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace zelvane {

class Engine;

// One rewarded advertisement of the placeholder service, from its start to its outcome.
struct RewardedShow {
  std::string unit;
  std::shared_ptr<AdShowListener> listener;
  // Seconds of game time until it counts as watched.
  double remaining = 0.0;
  bool finished = false;
};

// The panel's element names, for the automation and the tests: "RewardedAd/Close" skips it.
inline constexpr std::string_view k_rewarded_panel = "RewardedAd";
inline constexpr std::string_view k_rewarded_countdown = "Countdown";
inline constexpr std::string_view k_rewarded_close = "Close";

// Puts the panel over the host's current screen, last child of its root so that it is drawn
// on top, and counts down in game time: at 0 the advertisement is completed, a press on the
// close control skips it, a press on the panel is a click. When the screen is left before the
// end, the panel comes back on the next screen with the time that was left, since a rewarded
// advertisement outlives the screen that asked for it.
void present_rewarded_placeholder(Engine& host, const std::shared_ptr<RewardedShow>& show);

} // namespace zelvane
