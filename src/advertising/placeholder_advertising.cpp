/*
 * Plays the advertising service without a network: initialising and loading report to their
 * listener during the call, while a show reports its start at once and its outcome when the panel
 * ends. The calls build on each other, as `load` needs `initialise` and `show` needs a loaded
 * unit.
 */
#include "advertising/placeholder_advertising.hpp"

#include "advertising/rewarded_placeholder.hpp"

namespace zelvane {

void PlaceholderAdvertising::initialise(const std::string& game_id, bool test_mode,
                                        std::shared_ptr<AdInitListener> listener) {
  // A second initialisation keeps the first one's settings, as the service starts only once.
  if (!m_initialised) {
    m_initialised = true;
    m_game_id = game_id;
    m_test_mode = test_mode;
  }
  if (listener) {
    listener->on_initialization_completed();
  }
}

void PlaceholderAdvertising::load(const std::string& unit,
                                  std::shared_ptr<AdLoadListener> listener) {
  if (!listener) {
    return;
  }
  if (!m_initialised) {
    listener->on_load_failed(unit, AdLoadError::not_initialized,
                             "the advertising service is not initialised");
    return;
  }
  if (unit.empty()) {
    listener->on_load_failed(unit, AdLoadError::invalid_argument, "no unit id");
    return;
  }
  m_loaded.insert(unit);
  listener->on_load_completed(unit);
}

void PlaceholderAdvertising::show(Engine& host, const std::string& unit,
                                  std::shared_ptr<AdShowListener> listener) {
  if (!listener) {
    return;
  }
  if (!m_initialised) {
    listener->on_show_failed(unit, AdShowError::not_initialized,
                             "the advertising service is not initialised");
    return;
  }
  // Checked before the load is used up, so a unit refused here stays loaded and can be shown
  // later.
  if (showing()) {
    listener->on_show_failed(unit, AdShowError::already_showing,
                             "another advertisement is showing");
    return;
  }
  if (m_loaded.erase(unit) == 0) {
    listener->on_show_failed(unit, AdShowError::not_ready, "the unit is not loaded");
    return;
  }
  auto show = std::make_shared<RewardedShow>();
  show->unit = unit;
  show->listener = std::move(listener);
  show->remaining = seconds();
  // Set before the listener hears of the start, so a show requested from inside `on_show_started`
  // is refused as already showing.
  m_current = show;
  show->listener->on_show_started(unit);
  present_rewarded_placeholder(host, show);
}

// The weak pointer does not keep the show alive: once the panel's handlers and the countdown have
// let go of it, this is false even without an outcome.
bool PlaceholderAdvertising::showing() const {
  const auto current = m_current.lock();
  return current && !current->finished;
}

} // namespace zelvane
