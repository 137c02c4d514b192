/*
 * Plays an advertising service by hand to check what admanager does with the reports it gets. The
 * screens' controllers call the scripted service, which records the unit and keeps the listener; a
 * test then calls that listener through report(), which queues the event and runs frames before
 * the test looks at the screen, the offer, the reveal or the log. The purpose stored under
 * k_ad_forwhat decides what a completed advertisement grants: 1 doubles the earnings on the
 * reveal, 2 opens the booster screen. A test has to load a screen and ask for a load or a show
 * before it reports on one, because the listener exists only from then on.
 */
#include "ad_fixture.hpp"

#include "advertising/advertising_service.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <functional>
#include <vector>

namespace zelvane::testing {
namespace {

// Keeps what the controllers ask for, so that each test reports the outcome it needs.
class ScriptedAdvertising final : public AdvertisingService {
public:
  void initialise(const std::string& /*game_id*/, bool /*test_mode*/,
                  std::shared_ptr<AdInitListener> listener) override {
    // Start-up succeeds inside the call itself, so a test that loads a screen need not wait before
    // it asks for an advertisement.
    listener->on_initialization_completed();
  }
  void load(const std::string& unit, std::shared_ptr<AdLoadListener> listener) override {
    loads.push_back(unit);
    // Only the newest listener is kept: a second load replaces the first, and later reports go to
    // the second.
    load_listener = std::move(listener);
  }
  void show(Engine& /*host*/, const std::string& unit,
            std::shared_ptr<AdShowListener> listener) override {
    shows.push_back(unit);
    // Held beyond the call, so a test can report on this show after its screen was left, or report
    // more than once.
    show_listener = std::move(listener);
  }

  std::vector<std::string> loads;
  std::vector<std::string> shows;
  std::shared_ptr<AdLoadListener> load_listener;
  std::shared_ptr<AdShowListener> show_listener;
};

class AdmanagerTest : public AdTest<ScriptedAdvertising> {
protected:
  // Reports from the service arrive between frames, as the platform delivers them.
  void report(const std::function<void()>& event) {
    // Posting only queues the event. The frames run next let it happen, so a test can check the
    // result as soon as report() returns.
    engine().main_thread().post(event);
    run_frames(2);
  }
  void complete(const std::string& unit, AdCompletion completion) {
    // The listener is looked up when the event runs, not when it is queued. It is null until a
    // show has reached the service, so ShowRewardedAd() must come first.
    report(
        [this, unit, completion] { m_service.show_listener->on_show_completed(unit, completion); });
  }
  // The text of every line taken from the log, whatever its level. Comparisons with it are exact,
  // so a test takes the log once beforehand to drop what loading the screen wrote.
  std::vector<std::string> debug_lines() {
    std::vector<std::string> lines;
    for (const auto& line : m_log->take()) {
      lines.push_back(line.text);
    }
    return lines;
  }
};

// One report on a finished advertisement and what must follow from it. `unit` is the unit the
// service names in its report, which in some rows is not the one that was shown.
struct Outcome {
  const char* name;
  const char* unit;
  AdCompletion completion;
  int forwhat;
  // This and `doubled` are compared only if the test ends on the reveal screen; in the row that
  // ends on "booster" they have no effect.
  bool offer_stays;
  int doubled;
  const char* screen;
};

class AdOutcomeTest : public AdmanagerTest, public ::testing::WithParamInterface<Outcome> {};

// A grant needs three things at once: the completion must be `completed`, the unit must be the
// controller's own, and the stored purpose must be a known one. Each row that grants nothing
// breaks one of them.
TEST_P(AdOutcomeTest, OnlyAWatchedRewardedUnitGrantsWhatItWasFor) {
  const auto& outcome = GetParam();
  m_preferences.set_int(keys::k_ad_forwhat, outcome.forwhat);
  engine().load_screen("reveal");
  ads().ShowRewardedAd();
  // An assertion that stops the test, since complete() would otherwise call a listener that was
  // never set.
  ASSERT_EQ(m_service.shows, std::vector<std::string>{"Interstitial_iOS"});

  complete(outcome.unit, outcome.completion);
  EXPECT_EQ(screen_name(), outcome.screen);
  // A daily grant has replaced the reveal screen by now, so its offer and its counter can be
  // checked only when that screen stayed.
  if (screen_name() == "reveal") {
    EXPECT_EQ(offer_active(), outcome.offer_stays);
    EXPECT_EQ(reveal().doubled, outcome.doubled);
  }
}

// For example, purpose 1 with `completed` hides the offer and doubles once, while the same purpose
// with `skipped` leaves the offer up and the count at 0. Purposes 0 and 3 change nothing even
// after a full viewing.
INSTANTIATE_TEST_SUITE_P(Outcomes, AdOutcomeTest,
                         ::testing::Values(Outcome{"DoubleCompleted", "Interstitial_iOS",
                                                   AdCompletion::completed, 1, false, 1, "reveal"},
                                           Outcome{"DoubleSkipped", "Interstitial_iOS",
                                                   AdCompletion::skipped, 1, true, 0, "reveal"},
                                           Outcome{"DoubleUndetermined", "Interstitial_iOS",
                                                   AdCompletion::unknown, 1, true, 0, "reveal"},
                                           Outcome{"DoubleOfAnotherUnit", "Banner_Android",
                                                   AdCompletion::completed, 1, true, 0, "reveal"},
                                           Outcome{"DailyCompleted", "Interstitial_iOS",
                                                   AdCompletion::completed, 2, true, 0, "booster"},
                                           Outcome{"DailySkipped", "Interstitial_iOS",
                                                   AdCompletion::skipped, 2, true, 0, "reveal"},
                                           Outcome{"DailyOfAnotherUnit", "Banner_Android",
                                                   AdCompletion::completed, 2, true, 0, "reveal"},
                                           Outcome{"NoPurposeStored", "Interstitial_iOS",
                                                   AdCompletion::completed, 0, true, 0, "reveal"},
                                           Outcome{"UnknownPurpose", "Interstitial_iOS",
                                                   AdCompletion::completed, 3, true, 0, "reveal"}),
                         [](const ::testing::TestParamInfo<Outcome>& param) {
                           // GoogleTest builds the test's name from this, so each row needs a
                           // unique name of letters, digits and underscores.
                           return std::string(param.param.name);
                         });

TEST_F(AdmanagerTest, ADailyPackIsGrantedAfterItsScreenWasLeft) {
  m_preferences.set_int(keys::k_ad_forwhat, 2);
  engine().load_screen("reveal");
  ads().ShowRewardedAd();
  // The screen changes between the show and its report, so the completion reaches a listener whose
  // screen is gone. The booster screen must open all the same.
  engine().load_screen("plain");

  complete("Interstitial_iOS", AdCompletion::completed);
  EXPECT_EQ(screen_name(), "booster");
}

TEST_F(AdmanagerTest, DoubledEarningsOfALeftScreenAreNotGrantedElsewhere) {
  m_preferences.set_int(keys::k_ad_forwhat, 1);
  engine().load_screen("reveal");
  ads().ShowRewardedAd();
  engine().load_screen("plain");
  // Drops the lines logged so far, so that the message looked for below can only come from the
  // completion.
  m_log->take();

  complete("Interstitial_iOS", AdCompletion::completed);
  EXPECT_EQ(screen_name(), "plain");
  EXPECT_TRUE(logged(LogLevel::debug, "belong to a screen that was left"));
}

// This layout has the offer and the admanager controller but no reveal. A completed viewing still
// uses up the offer, and the log tells why nothing was doubled.
TEST_F(AdmanagerTest, AScreenWithoutARevealHidesTheOfferAndDoublesNothing) {
  write_layout("offer_only", R"({"elements": [{"name": "Canvas",
    "controllers": [{"class": "admanager"}], "children": [{"name": "regainwithad"}]}]})");
  m_preferences.set_int(keys::k_ad_forwhat, 1);
  engine().load_screen("offer_only");
  ads().ShowRewardedAd();

  complete("Interstitial_iOS", AdCompletion::completed);
  EXPECT_FALSE(offer_active());
  EXPECT_TRUE(logged(LogLevel::debug, "no reveal on this screen doubles the earnings"));
}

TEST_F(AdmanagerTest, LoadsShowsAndTheirFailuresAreLogged) {
  engine().load_screen("plain");
  m_log->take();
  ads().LoadRewardedAd();
  report([this] { m_service.load_listener->on_load_completed("Interstitial_iOS"); });
  report([this] {
    m_service.load_listener->on_load_failed("Interstitial_iOS", AdLoadError::internal_error,
                                            "no fill");
  });
  ads().ShowRewardedAd();
  report([this] {
    m_service.show_listener->on_show_failed("Interstitial_iOS", AdShowError::not_ready,
                                            "not loaded");
  });
  // The order matters as much as the text: "okay" is what a finished load logs, and each failure
  // line joins the unit, the error's name and the service's message.
  EXPECT_EQ(debug_lines(), (std::vector<std::string>{
                               "Loading Rew. Ad: Interstitial_iOS", "okay",
                               "Error loading Ad Unit: Interstitial_iOS - INTERNAL_ERROR - no fill",
                               "Showing Rew. Ad: Interstitial_iOS",
                               "Error showing Ad Unit Interstitial_iOS: NOT_READY - not loaded"}));
  // A single entry also shows that the failed load was not tried again.
  EXPECT_EQ(m_service.loads, std::vector<std::string>{"Interstitial_iOS"});
}

TEST_F(AdmanagerTest, TheLayoutMayNameAnotherUnit) {
  write_layout("other_unit", R"({"elements": [{"name": "Canvas",
    "controllers": [{"class": "admanager", "fields": {"_iOsAdUnitId": "Rewarded_Android"}}],
    "children": [{"name": "regainwithad"}]}]})");
  m_preferences.set_int(keys::k_ad_forwhat, 1);
  engine().load_screen("other_unit");
  ads().LoadRewardedAd();
  ads().ShowRewardedAd();
  EXPECT_EQ(m_service.loads, std::vector<std::string>{"Rewarded_Android"});

  // The usual unit is a stranger to this controller, so its completion leaves the offer up. The
  // second report goes to the same listener and differs only in the unit, which is what makes it
  // count.
  complete("Interstitial_iOS", AdCompletion::completed);
  EXPECT_TRUE(offer_active());
  complete("Rewarded_Android", AdCompletion::completed);
  EXPECT_FALSE(offer_active());
}

} // namespace
} // namespace zelvane::testing
