#include "tests/local/local_screen_fixture.hpp"

#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace zelvane::local::testing {
namespace {

struct Pack {
  std::string name;
  std::string coll;
  std::string packet;
};

void PrintTo(const Pack& pack, std::ostream* out) { *out << pack.name; }

// Every value of the preference store, to compare whole states; but AD:Random, which the
// booster screen draws as it arrives, from a random source that moved on between two openings.
std::map<std::string, std::optional<StoredValue>> everything(const PreferenceStore& store) {
  std::map<std::string, std::optional<StoredValue>> values;
  for (const auto& key : store.keys_with_prefix("")) {
    values[key] = store.find(key);
  }
  values.erase(std::string(keys::k_ad_random));
  return values;
}

class RevealAllTest : public LocalScreenTest, public ::testing::WithParamInterface<Pack> {
protected:
  void open_pack() {
    m_preferences.set_text(keys::k_coll, GetParam().coll);
    m_preferences.set_text(keys::k_cardspacket, GetParam().packet);
    m_preferences.set_int(keys::k_remains, 10);
    m_preferences.set_int(keys::k_earns, 320);
    m_preferences.set_int(keys::k_level, 1);
    m_preferences.set_int(keys::k_xp, 0);
    m_preferences.set_int(keys::k_afterxp, 20);
    m_preferences.remove(keys::k_achieve_firstultra);
    engine().load_screen("Lbooster");
    run_seconds(2.1);
  }
  void answer_pictures() {
    for (const auto& url : m_http.pending()) {
      m_http.answer(url);
    }
    run_frames(2);
  }
  // What the screen shows once the earnings are open.
  std::map<std::string, std::string> earnings_shown() {
    return {{"earn_text", get("earn_text").text()},
            {"EarnsMenu", get("EarnsMenu").animator()->last_played()},
            {"DownerText", get("DownerText").text()}};
  }
};

TEST_P(RevealAllTest, EndsWithTheStateAndEarningsOfTappingEveryCard) {
  open_pack();
  // Ten cards and the earnings, each tap once the card before is on show; the tap area goes
  // with the earnings.
  for (int tap = 0; tap < 11 && !get("TapToReveal").hidden_in_tree(); ++tap) {
    press("TapToReveal");
    run_seconds(0.9);
    answer_pictures();
  }
  ASSERT_TRUE(get("TapToReveal").hidden_in_tree());
  const auto tapped = everything(m_preferences);
  const auto tapped_shown = earnings_shown();

  open_pack();
  press("TapToReveal");
  answer_pictures();
  press("RevealAll");
  // Two rare cards at the most, each with its moment.
  run_seconds(1.5);
  EXPECT_EQ(everything(m_preferences), tapped);
  EXPECT_EQ(earnings_shown(), tapped_shown);
}

INSTANTIATE_TEST_SUITE_P(
    Packs, RevealAllTest,
    ::testing::Values(Pack{"Regular", "003", "1|2|9994|4|5|6|7|8|9|10|"},
                      Pack{"UltraLast", "002", "1|2|3|4|5|6|7|8|9|9991|"},
                      Pack{"Special", "901",
                           "3*57|1*40|1*9993|2*100|5*1500|4*12|902*3|3*120|2*7|4*31|"},
                      Pack{"Daily", "999", "902*3|1*2|2*3|3*4|4*5|5*6|6*7|7*8|1*9|2*10|"},
                      // A broken entry ends the reveal early, either way.
                      Pack{"Broken", "003", "1|2|x|4|5|6|7|8|9|10|"}),
    [](const auto& test) { return test.param.name; });

} // namespace
} // namespace zelvane::local::testing
