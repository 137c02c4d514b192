/*
 * Checks the doubling of a pack's earnings on the reveal screen: the request, the text shown after
 * the answer, and the way to it through an advertisement. The constructor stores a pack with no
 * cards remaining and earnings of 350, loads the screen and starts the reveal, so each test begins
 * at the same point. The new sum is shown only once the backend has confirmed it.
 */
#include "tests/online/online_fixture.hpp"

#include "advertising/admanager.hpp"
#include "online/next_card.hpp"

namespace zelvane::online::testing {
namespace {

constexpr Colour k_gold{0.9562264F, 0.8324433F, 0.0F, 1.0F};

class DoublingTest : public OnlineTest {
protected:
  DoublingTest() {
    m_preferences.set_text(keys::k_coll, "003");
    m_preferences.set_text(keys::k_cardspacket, "1|2|3|4|5|6|7|8|9|10|");
    m_preferences.set_int(keys::k_remains, 0);
    m_preferences.set_int(keys::k_earns, 350);
    m_preferences.set_text(keys::k_stockcache, R"(003\Dravel Crown\p.png\$10\3\1\0.8\1.1|)");
    cache_pack_pictures("003");
    engine().load_screen("oldbooster");
    run_frames(1);
    press("TapToReveal");
    run_seconds(1.5);
  }
  NextCard& reveal() { return *engine().screen()->find_controller<NextCard>(); }
  std::string double_url() { return std::string(k_base) + "double?token=t0k&sum=350"; }
  // Requests are counted by their full address, so others sent by the screen do not disturb the
  // number. The sum in it is the stored 350.
  std::size_t doubles_sent() {
    std::size_t sent = 0;
    for (const auto& request : m_http.requests()) {
      sent += request.url == double_url() ? 1U : 0U;
    }
    return sent;
  }
};

TEST_F(DoublingTest, ThePaidDoubleIsShownInGold) {
  reveal().start_task(reveal().FS_DoubleTheEarn());
  // The task sends its request as soon as it is started, before any frame has run.
  ASSERT_EQ(doubles_sent(), 1U);
  answer(200, "700");
  EXPECT_EQ(get("earn_text").text(), "700 $");
  EXPECT_EQ(get("earn_text").colour(), k_gold);
}

// The backend refused it or never answered: the player sees only what was paid.
TEST_F(DoublingTest, ADoubleTheBackendDidNotPayIsNotShown) {
  reveal().start_task(reveal().FS_DoubleTheEarn());
  answer(409, "DOUBLE_ERROR");
  EXPECT_EQ(get("earn_text").text(), "350 $");
  EXPECT_NE(get("earn_text").colour(), k_gold);
}

// The second start comes while the first request is still open and the third after it has been
// paid, so both a pending and a finished double must block another one.
TEST_F(DoublingTest, OnePackAsksForOneDoubleHoweverOftenItIsCompleted) {
  reveal().start_task(reveal().FS_DoubleTheEarn());
  reveal().start_task(reveal().FS_DoubleTheEarn());
  answer(200, "700");
  reveal().start_task(reveal().FS_DoubleTheEarn());
  run_frames(2);
  EXPECT_EQ(doubles_sent(), 1U);
}

// The double-earnings control asks for the advertisement; only its end runs the double.
TEST_F(DoublingTest, TheOfferRunsTheDoubleWhenTheAdvertisementEnds) {
  m_preferences.set_int(keys::k_ad_random, 0);
  get("regainwithad").show();
  press("regainwithad");
  EXPECT_EQ(m_preferences.get_int(keys::k_ad_forwhat), 1);
  EXPECT_TRUE(m_ads.showing());
  EXPECT_EQ(doubles_sent(), 0U);
  // The placeholder advertisement ends by itself after its test time. The extra half second lets
  // the end reach the reveal, which then sends the double and takes the offer away.
  run_seconds(PlaceholderAdvertising::k_test_mode_seconds + 0.5);
  EXPECT_EQ(doubles_sent(), 1U);
  EXPECT_FALSE(get("regainwithad").active());
}

} // namespace
} // namespace zelvane::online::testing
