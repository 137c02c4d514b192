#pragma once

#include "advertising/advertising_service.hpp"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace zelvane {

struct RewardedShow;

// Our own advertising service: a rewarded advertisement is a full-screen panel over the current
// screen with a countdown in game time and a close control (rewarded_placeholder.hpp). The
// countdown reaching 0 completes it; closing it first skips it. It needs no network, so it works
// headless and with no backend. Any game id is accepted, since no advertising account stands
// behind it.
class PlaceholderAdvertising final : public AdvertisingService {
public:
  static constexpr double k_test_mode_seconds = 5.0;
  static constexpr double k_seconds = 15.0;

  void initialise(const std::string& game_id, bool test_mode,
                  std::shared_ptr<AdInitListener> listener) override;
  void load(const std::string& unit, std::shared_ptr<AdLoadListener> listener) override;
  void show(Engine& host, const std::string& unit,
            std::shared_ptr<AdShowListener> listener) override;

  bool initialised() const { return m_initialised; }
  const std::string& game_id() const { return m_game_id; }
  bool test_mode() const { return m_test_mode; }
  // How long an advertisement runs, by the test mode given at initialisation.
  double seconds() const { return m_test_mode ? k_test_mode_seconds : k_seconds; }
  bool showing() const;

private:
  bool m_initialised = false;
  bool m_test_mode = true;
  std::string m_game_id;
  std::set<std::string, std::less<>> m_loaded;
  std::weak_ptr<const RewardedShow> m_current;
};

} // namespace zelvane
