#include "tests/local/local_screen_fixture.hpp"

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
  press("TapToReveal");
  m_http.answer(card_url("003", 1));
  run_frames(2);
  EXPECT_EQ(get("card").picture(), card_url("003", 1));
  press("TapToReveal");
  m_http.answer(card_url("003", 2), false);
  run_frames(2);
  EXPECT_EQ(get("card").picture(), "error");
}

// The last card waits face down for 0.8 s; the late picture of the card before it must not
// turn it over early.
TEST_F(RevealPicturesTest, TheLastCardWaitsFaceDownForItsOwnPicture) {
  open_pack();
  for (int card = 1; card <= 9; ++card) {
    press("TapToReveal");
  }
  run_frames(1);
  press("TapToReveal");
  EXPECT_EQ(get("card").picture(), "Empty");
  m_http.answer(card_url("003", 9));
  run_seconds(0.7);
  EXPECT_EQ(get("card").picture(), "Empty");
  EXPECT_EQ(m_http.answer(card_url("003", 10)), 0) << "asked for before its time";
  run_seconds(0.15);
  EXPECT_EQ(get("card").picture(), "Empty");
  EXPECT_EQ(m_http.answer(card_url("003", 10)), 1);
  run_frames(2);
  EXPECT_EQ(get("card").picture(), card_url("003", 10));
}

} // namespace
} // namespace zelvane::local::testing
