#include "tests/local/local_screen_fixture.hpp"

#include "platform/engine/animator.hpp"
#include "state/preference_keys.hpp"

#include <array>

namespace zelvane::local::testing {
namespace {

class RevealPicturesTest : public LocalScreenTest {
protected:
  // A regular pack of "003" with the cards 1 to 10 on Lbooster.
  void open_pack() {
    m_preferences.set_text(keys::k_coll, "003");
    m_preferences.set_text(keys::k_cardspacket, "1|2|3|4|5|6|7|8|9|10|");
    m_preferences.set_int(keys::k_remains, 10);
    engine().load_screen("Lbooster");
  }
};

// The preload goes two pictures at a time; the second of a pair starts the next pair, whether
// it came or not, and the loader fills as the pairs come in.
TEST_F(RevealPicturesTest, PreloadsInPairsFillingTheLoader) {
  open_pack();
  constexpr std::array k_fills{0.2F, 0.4F, 0.7F, 1.0F};
  for (int pair = 0; pair < 5; ++pair) {
    const int first = 2 * pair + 1;
    ASSERT_EQ(m_http.pending(),
              (std::vector<std::string>{card_url("003", first), card_url("003", first + 1)}));
    m_http.answer(card_url("003", first));
    run_frames(2);
    EXPECT_EQ(m_http.pending(), std::vector<std::string>{card_url("003", first + 1)});
    // A missing picture does not hold the chain up.
    m_http.answer(card_url("003", first + 1), pair != 2);
    run_frames(2);
    if (pair < 4) {
      EXPECT_FLOAT_EQ(get("darkquid").fill_amount(), k_fills.at(static_cast<std::size_t>(pair)));
      EXPECT_EQ(get("cardsloader").scale().x, 1.0F);
    }
  }
  EXPECT_TRUE(m_http.pending().empty());
  EXPECT_EQ(get("cardsloader").scale().x, 0.0F);
}

TEST_F(RevealPicturesTest, ACardShowsItsPictureOrTheErrorPicture) {
  open_pack();
  run_seconds(2.1);
  press("TapToReveal");
  m_http.answer(card_url("003", 1));
  run_frames(2);
  EXPECT_EQ(get("card").picture(), card_url("003", 1));
  press("TapToReveal");
  m_http.answer(card_url("003", 2), false);
  run_frames(2);
  EXPECT_EQ(get("card").picture(), "error");
}

// The last card waits face down for 0.8 s, whenever its picture came.
TEST_F(RevealPicturesTest, TheLastCardWaitsFaceDownForItsOwnPicture) {
  open_pack();
  run_seconds(2.1);
  for (int card = 1; card <= 9; ++card) {
    press("TapToReveal");
    m_http.answer(card_url("003", card));
    run_frames(2);
  }
  press("TapToReveal");
  EXPECT_EQ(get("card").picture(), "Empty");
  // Its picture is in the cache already, and still the card waits.
  m_http.answer(card_url("003", 10));
  run_seconds(0.75);
  EXPECT_EQ(get("card").picture(), "Empty");
  run_seconds(0.1);
  EXPECT_EQ(get("card").picture(), card_url("003", 10));
}

// A tap every 0.05 s from the pack's arrival to the earnings, with pictures that come a frame
// after they are asked for: every card is shown, in order, once the pack is open and before
// the earnings; the ultra banner of the third card is gone when the fourth comes.
TEST_F(RevealPicturesTest, QuickTapsShowEveryCardInOrder) {
  m_preferences.set_text(keys::k_coll, "003");
  m_preferences.set_text(keys::k_cardspacket, "1|2|9994|4|5|6|7|8|9|10|");
  m_preferences.set_int(keys::k_remains, 10);
  engine().load_screen("Lbooster");
  std::vector<std::string> expected;
  for (const int number : {1, 2, 9994, 4, 5, 6, 7, 8, 9, 10}) {
    expected.push_back(card_url("003", number));
  }
  const auto earnings_open = [&] {
    return get("EarnsMenu").animator()->last_played() == "showearns";
  };
  std::vector<std::string> shown;
  for (int tap = 0; tap < 200 && !earnings_open(); ++tap) {
    if (!get("TapToReveal").hidden_in_tree()) {
      press("TapToReveal");
    }
    for (int frame = 0; frame < 3; ++frame) {
      for (const auto& url : m_http.pending()) {
        m_http.answer(url);
      }
      run_frames(1);
      const auto& picture = get("card").picture();
      if (picture != "Empty" && (shown.empty() || shown.back() != picture)) {
        shown.push_back(picture);
        EXPECT_FALSE(get("BoosterPack").animator()->playing()) << picture << " behind the pack";
        EXPECT_FALSE(earnings_open()) << picture << " after the earnings";
        if (shown.size() == 4) {
          EXPECT_EQ(get("UltraBanner").position().x, 1200.0F) << "the banner is still on show";
          EXPECT_EQ(get("LightRaysULTRA").scale().x, 0.0F);
        }
      }
    }
  }
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(earnings_open());
  EXPECT_EQ(get("TapHint").text(), "Tap to see your earnings");
  EXPECT_EQ(m_preferences.get_int(keys::k_remains), 0);
}

} // namespace
} // namespace zelvane::local::testing
