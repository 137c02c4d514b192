#pragma once

#include "platform/engine/controller_type.hpp"

#include <memory>
#include <string>

namespace zelvane {

class EarningsDoubling;
class Element;

// The advertising controller of a screen that offers rewarded advertisements: it loads and
// shows the rewarded unit and acts on a completed one according to `AD:forwhat`:
//   1  deactivates the double-earnings offer `regainwithad` and runs the reveal's doubling
//      routine (`FS_DoubleTheEarn` of the controller on `serverscript`) as its own task;
//   2  loads the screen `booster`, also when the screen that asked for the show is gone;
//   anything else, a skipped or undetermined advertisement, a failure or another unit: nothing
//   beyond a debug line.
// Other controllers reach it with `screen().find_controller<admanager>()`; layouts bind to
// `admanager.LoadRewardedAd` and `admanager.ShowRewardedAd`.
class admanager final : public Controller {
public:
  static void describe(ControllerTable<admanager>& table);

  admanager();
  admanager(const admanager&) = delete;
  admanager& operator=(const admanager&) = delete;
  admanager(admanager&&) = delete;
  admanager& operator=(admanager&&) = delete;
  ~admanager() override;

  void leave() override;

  void LoadRewardedAd();
  void ShowRewardedAd();

  // The reveal controller on `serverscript` whose doubling a completed advertisement runs, or
  // nullptr on screens without a reveal.
  EarningsDoubling* doubling_routine() const;

  // The unit shown as the rewarded advertisement, on every platform.
  std::string _iOsAdUnitId = "Interstitial_iOS";
  // The element that carries the screen's reveal controller; none on screens without a reveal.
  Element* serverscript = nullptr;

private:
  class Listener;
  // The listener for the current unit id, made on first use.
  std::shared_ptr<Listener> listener();

  // The service holds this listener rather than the controller, so that a result arriving
  // after the screen was left still gets the part of the reward that needs no screen.
  std::shared_ptr<Listener> m_listener;
};

} // namespace zelvane
