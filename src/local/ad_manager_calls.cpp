/*
 * Passes requests for rewarded advertisements on to the screen's advertising controller, which is
 * looked up anew at each call; without one, the request ends as a debug line.
 */
#include "local/ad_manager_calls.hpp"

#include "advertising/admanager.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/screen.hpp"

namespace zelvane::local {

namespace {

admanager* ad_manager_of(Screen& screen) {
  auto* ads = screen.find_controller<admanager>();
  if (ads == nullptr) {
    log().debug("no admanager on " + screen.name() + ": no rewarded advertisement");
  }
  return ads;
}

} // namespace

void load_rewarded_ad(Screen& screen) {
  if (auto* ads = ad_manager_of(screen)) {
    ads->LoadRewardedAd();
  }
}

void show_rewarded_ad(Screen& screen) {
  if (auto* ads = ad_manager_of(screen)) {
    ads->ShowRewardedAd();
  }
}

} // namespace zelvane::local
