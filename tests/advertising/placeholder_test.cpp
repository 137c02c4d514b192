/*
 * Runs the admanager controller against the placeholder service, which draws its own advertisement
 * as a panel on the screen and counts it down. Tests load a screen, load and show an
 * advertisement, then let game time pass and check the panel, the countdown and the reward. Times
 * are chosen just before and just after the end, so that a reward given too early or too late
 * fails.
 */
#include "ad_fixture.hpp"

#include "advertising/placeholder_advertising.hpp"
#include "advertising/rewarded_placeholder.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

namespace zelvane::testing {
namespace {

class PlaceholderTest : public AdTest<PlaceholderAdvertising> {
protected:
  // The reveal screen with a loaded advertisement shown for `forwhat`.
  void show_on_reveal(int forwhat) {
    // The purpose is stored before anything is shown, and the load comes before the show because
    // the service refuses a show without one.
    m_preferences.set_int(keys::k_ad_forwhat, forwhat);
    engine().load_screen("reveal");
    ads().LoadRewardedAd();
    ads().ShowRewardedAd();
  }
  // Null once the advertisement is gone, which is how the tests tell that it closed.
  Element* panel() { return engine().screen()->find(k_rewarded_panel); }
  std::string countdown() { return engine().screen()->get("RewardedAd/Countdown").text(); }
};

TEST_F(PlaceholderTest, TheAdvertisementCountsDownAndCompletesInTestMode) {
  show_on_reveal(1);
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->parent(), &engine().screen()->root());
  EXPECT_EQ(countdown(), "5");

  run_seconds(4.9);
  ASSERT_NE(panel(), nullptr);
  // With 0.1 of the 5 seconds left the text is still "1": the countdown rounds up and does not
  // show 0 while the advertisement runs.
  EXPECT_EQ(countdown(), "1");
  EXPECT_TRUE(offer_active());

  run_seconds(0.2);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_FALSE(offer_active());
  EXPECT_EQ(reveal().doubled, 1);
}

TEST_F(PlaceholderTest, OutsideTestModeItRunsFifteenSeconds) {
  // Must be set before show_on_reveal(), which loads the screen and with it starts the service.
  m_settings.ads.test_mode = false;
  show_on_reveal(2);
  EXPECT_EQ(countdown(), "15");
  run_seconds(14.9);
  EXPECT_EQ(screen_name(), "reveal");
  run_seconds(0.2);
  EXPECT_EQ(screen_name(), "booster");
}

TEST_F(PlaceholderTest, ClosingItEarlySkipsTheReward) {
  show_on_reveal(1);
  run_seconds(2.0);
  // A press on the advertisement itself is a click, not a close.
  engine().press(*panel());
  ASSERT_NE(panel(), nullptr);

  engine().press(engine().screen()->get("RewardedAd/Close"));
  EXPECT_EQ(panel(), nullptr);
  // Well past the full 5 seconds, so a completion still pending after the close would show up
  // here.
  run_seconds(10.0);
  EXPECT_TRUE(offer_active());
  EXPECT_EQ(reveal().doubled, 0);
}

TEST_F(PlaceholderTest, ItGoesOnOverTheNextScreenWhenItsOwnIsLeft) {
  show_on_reveal(2);
  run_seconds(2.0);
  engine().load_screen("plain");
  run_frames(1);
  ASSERT_NE(panel(), nullptr);
  // 2 of the 5 seconds passed on the screen that was left, so the count goes on at 3 and does not
  // start over.
  EXPECT_EQ(countdown(), "3");

  run_seconds(2.9);
  EXPECT_EQ(screen_name(), "plain");
  run_seconds(0.2);
  EXPECT_EQ(screen_name(), "booster");
  EXPECT_EQ(panel(), nullptr);
}

TEST_F(PlaceholderTest, OneAdvertisementShowsAtATime) {
  show_on_reveal(1);
  // With a second advertisement loaded, the show can be refused only because one is already
  // running, not because none is ready.
  ads().LoadRewardedAd();
  m_log->take();
  ads().ShowRewardedAd();
  EXPECT_TRUE(logged(LogLevel::debug, "Error showing Ad Unit Interstitial_iOS: ALREADY_SHOWING"));
  EXPECT_EQ(engine().screen()->find_all(k_rewarded_panel).size(), 1U);
}

TEST_F(PlaceholderTest, EachShowNeedsItsOwnLoad) {
  show_on_reveal(1);
  // Longer than the 5 seconds of test mode, so the first advertisement has ended and used up its
  // load.
  run_seconds(5.5);
  ASSERT_EQ(reveal().doubled, 1);
  m_log->take();

  ads().ShowRewardedAd();
  EXPECT_TRUE(logged(LogLevel::debug, "Error showing Ad Unit Interstitial_iOS: NOT_READY"));
  EXPECT_EQ(panel(), nullptr);
}

TEST_F(PlaceholderTest, NothingLoadsOrShowsBeforeTheServiceStarts) {
  // No controller starts the service on this screen, so both requests must fail with
  // NOT_INITIALIZED.
  engine().load_screen("bare");
  m_log->take();
  ads().LoadRewardedAd();
  EXPECT_TRUE(logged(LogLevel::debug, "Error loading Ad Unit: Interstitial_iOS - NOT_INITIALIZED"));
  ads().ShowRewardedAd();
  EXPECT_TRUE(logged(LogLevel::debug, "Error showing Ad Unit Interstitial_iOS: NOT_INITIALIZED"));
  EXPECT_EQ(panel(), nullptr);
}

} // namespace
} // namespace zelvane::testing
