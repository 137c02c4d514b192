#pragma once

#include "tests/support/engine_fixture.hpp"

#include "advertising/admanager.hpp"
#include "advertising/advertising_controllers.hpp"
#include "advertising/advertising_provider.hpp"
#include "advertising/earnings_doubling.hpp"
#include "platform/engine/controller.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"
#include "platform/tasks/awaitables.hpp"

#include <cmath>
#include <string>

namespace zelvane::testing {

// A reveal whose doubling routine counts its runs, in place of the online reveal.
class CountingReveal final : public Controller, public EarningsDoubling {
public:
  Task<> FS_DoubleTheEarn() override {
    co_await next_frame();
    ++doubled;
  }
  int doubled = 0;
};

// Screens over the advertising service `Service`, installed for the test: "reveal" with the
// advertising controllers, a counting reveal and the double-earnings offer; "plain" with the
// advertising controllers only; "bare" with an admanager and no sdk; and "booster", where a
// daily pack goes.
template <class Service> class AdTest : public EngineTest {
public:
  AdTest() {
    register_advertising_controllers(m_registry);
    m_registry.add<CountingReveal>("CountingReveal");
    write_layout("reveal", R"({"elements": [{"name": "Canvas",
      "controllers": [{"class": "sdk"},
                      {"class": "admanager", "fields": {"serverscript": "Reveal"}}],
      "children": [{"name": "Reveal", "controllers": [{"class": "CountingReveal"}]},
                   {"name": "regainwithad"}]}]})");
    write_layout("plain", R"({"elements": [{"name": "Canvas",
      "controllers": [{"class": "sdk"}, {"class": "admanager"}]}]})");
    write_layout("bare", R"({"elements": [{"name": "Canvas",
      "controllers": [{"class": "admanager"}]}]})");
    write_layout("booster", R"({"elements": [{"name": "Canvas"}]})");
  }
  AdTest(const AdTest&) = delete;
  AdTest& operator=(const AdTest&) = delete;
  AdTest(AdTest&&) = delete;
  AdTest& operator=(AdTest&&) = delete;
  // The engine goes first, while the service its screens used is still in place.
  ~AdTest() override { m_engine.reset(); }

protected:
  admanager& ads() { return *engine().screen()->template find_controller<admanager>(); }
  CountingReveal& reveal() {
    return *engine().screen()->template find_controller<CountingReveal>();
  }
  bool offer_active() { return engine().screen()->get("regainwithad").active(); }
  std::string screen_name() { return engine().screen()->name(); }
  void run_seconds(double seconds) { run_frames(static_cast<int>(std::lround(seconds * 60.0))); }

  Service m_service;

private:
  InstalledAdvertising m_installed{m_service};
};

} // namespace zelvane::testing
