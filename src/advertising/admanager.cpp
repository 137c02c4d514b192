/*
 * Loads and shows a screen's rewarded advertisement and gives the reward once the service reports
 * it completed. Loading and showing pass the same shared Listener to the service, and its
 * on_show_completed() picks the reward from a stored preference. The listener points back at the
 * controller until leave() or the destructor clears that pointer, so a later result does not reach
 * a controller that is gone.
 */
#include "advertising/admanager.hpp"

#include "advertising/daily_pack_grant.hpp"

#include "advertising/advertising_provider.hpp"
#include "advertising/advertising_service.hpp"
#include "advertising/earnings_doubling.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/controller_registry.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane {

namespace {

constexpr int k_double_earnings = 1;
constexpr int k_daily_pack = 2;

} // namespace

// Receives the service's results for one advertising controller, and outlives it: once the
// controller's screen is gone, `m_owner` is empty and only the reward that needs no screen is
// given.
class admanager::Listener final : public AdLoadListener, public AdShowListener {
public:
  Listener(Engine& engine, admanager& owner) : m_engine(engine), m_owner(&owner) {}

  void forget_owner() { m_owner = nullptr; }

  void on_load_completed(const std::string& /*unit*/) override { log().debug("okay"); }
  void on_load_failed(const std::string& unit, AdLoadError error,
                      const std::string& message) override {
    log().debug("Error loading Ad Unit: " + unit + " - " + std::string(ad_error_name(error)) +
                " - " + message);
  }
  void on_show_failed(const std::string& unit, AdShowError error,
                      const std::string& message) override {
    log().debug("Error showing Ad Unit " + unit + ": " + std::string(ad_error_name(error)) + " - " +
                message);
  }
  void on_show_started(const std::string& /*unit*/) override {}
  void on_show_clicked(const std::string& /*unit*/) override {}
  void on_show_completed(const std::string& unit, AdCompletion completion) override {
    // The unit id is the one this listener asked for; it is compared because the service
    // reports whatever unit it showed.
    if (unit != m_unit || completion != AdCompletion::completed) {
      // m_unit is the unit of the latest load or show, since listener() overwrites it; a
      // completion for an earlier, different unit ends here.
      return;
    }
    log().debug("Rewarded ad completed: " + unit);
    // The preference is read at completion, not when the show was requested, so a value written in
    // between decides the reward.
    const int forwhat = m_engine.preferences().get_int(keys::k_ad_forwhat);
    log().debug("granting the reward " + std::to_string(forwhat));
    if (forwhat == k_double_earnings) {
      double_the_earnings();
    } else if (forwhat == k_daily_pack) {
      grant_daily_pack();
    }
  }

  // The unit the owner asks for; kept here so that a late result can still be checked.
  std::string m_unit;

private:
  void grant_daily_pack() const {
    // A DailyPackGrant controller on the current screen gives the pack in place; without one, or
    // once the screen was left, the booster screen is loaded instead.
    auto* grant =
        m_owner != nullptr ? m_owner->screen().find_controller<DailyPackGrant>() : nullptr;
    if (grant != nullptr) {
      grant->grant_daily_pack();
      return;
    }
    m_engine.load_screen("booster");
  }

  void double_the_earnings() const {
    if (m_owner == nullptr) {
      log().debug("the earnings to double belong to a screen that was left");
      return;
    }
    // The offer is deactivated before the routine is looked up, so it goes away even when this
    // screen has no doubling to run.
    if (auto* offer = m_owner->screen().find("regainwithad")) {
      offer->set_active(false);
    }
    auto* doubling = m_owner->doubling_routine();
    if (doubling == nullptr) {
      log().debug("no reveal on this screen doubles the earnings");
      return;
    }
    m_owner->start_task(doubling->FS_DoubleTheEarn());
  }

  // Must stay valid for as long as the service holds the listener, which can be longer than the
  // controller lives.
  Engine& m_engine;
  admanager* m_owner;
};

void admanager::describe(ControllerTable<admanager>& table) {
  table.operation("LoadRewardedAd", &admanager::LoadRewardedAd)
      .operation("ShowRewardedAd", &admanager::ShowRewardedAd)
      .field("_iOsAdUnitId", &admanager::_iOsAdUnitId)
      .field("serverscript", &admanager::serverscript);
}

admanager::admanager() = default;

admanager::~admanager() {
  // The service may still hold the listener, so its pointer is cleared before this object goes;
  // m_listener is null if nothing was loaded or shown.
  if (m_listener) {
    m_listener->forget_owner();
  }
}

void admanager::leave() {
  if (m_listener) {
    m_listener->forget_owner();
  }
}

std::shared_ptr<admanager::Listener> admanager::listener() {
  if (!m_listener) {
    m_listener = std::make_shared<Listener>(engine(), *this);
  }
  // Set on each call, because _iOsAdUnitId is public and may have changed since the listener was
  // made.
  m_listener->m_unit = _iOsAdUnitId;
  return m_listener;
}

void admanager::LoadRewardedAd() {
  log().debug("Loading Rew. Ad: " + _iOsAdUnitId);
  advertising_service().load(_iOsAdUnitId, listener());
}

void admanager::ShowRewardedAd() {
  log().debug("Showing Rew. Ad: " + _iOsAdUnitId);
  advertising_service().show(engine(), _iOsAdUnitId, listener());
}

EarningsDoubling* admanager::doubling_routine() const {
  if (serverscript == nullptr) {
    return nullptr;
  }
  // The first controller that implements EarningsDoubling is taken; dynamic_cast gives nullptr for
  // the others.
  for (const auto& controller : serverscript->controllers()) {
    if (auto* doubling = dynamic_cast<EarningsDoubling*>(controller.get())) {
      return doubling;
    }
  }
  return nullptr;
}

} // namespace zelvane
