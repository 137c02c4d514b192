#pragma once

namespace zelvane {

// What a controller offers the advertising controller of its screen for a rewarded
// advertisement that pays for a daily pack (AD:forwhat 2): the local game opens its own daily
// pack there. A screen with none loads the online booster screen, where the backend's daily
// pack is revealed.
class DailyPackGrant {
public:
  DailyPackGrant() = default;
  DailyPackGrant(const DailyPackGrant&) = default;
  DailyPackGrant& operator=(const DailyPackGrant&) = default;
  DailyPackGrant(DailyPackGrant&&) = default;
  DailyPackGrant& operator=(DailyPackGrant&&) = default;
  virtual ~DailyPackGrant() = default;

  virtual void grant_daily_pack() = 0;
};

} // namespace zelvane
