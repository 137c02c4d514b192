/*
 * Draws packs through LocalBoosterGenerator against an in-memory player, with no screen involved.
 * A test calls first_run, asks generator() for a generator over its own random source, then reads
 * the outcome from preferences and message_box. Generators made within one test share both, so
 * stored counts and recorded messages carry over from one draw to the next.
 */
#pragma once

#include "local/local_booster_generator.hpp"
#include "local/message_box_presenter.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"
#include "tests/catalogue/draw_scripted_random.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zelvane::local::testing {

class RecordingMessageBox final : public MessageBoxPresenter {
public:
  void show(std::string_view title, std::string_view body) override {
    // Builds owned strings from the views, so a message can still be compared after the caller's
    // text is gone.
    shown.emplace_back(title, body);
  }
  std::vector<std::pair<std::string, std::string>> shown;
};

// A local player as the local menu leaves it on first run, with a given money and level.
class LocalDrawTest : public ::testing::Test {
protected:
  void first_run(float money, int level, int experience) {
    preferences.set_float(keys::k_local_money, money);
    preferences.set_int(keys::k_local_xp, experience);
    preferences.set_int(keys::k_local_level, level);
    for (const auto* collection : {"001", "002", "003", "004", "005", "006", "007", "00905"}) {
      preferences.set_text(keys::local_inventory(collection), "|");
    }
    for (const auto* special : {"901", "902", "903", "904", "905"}) {
      preferences.set_int(keys::local_opened(special), 0);
    }
  }

  LocalBoosterGenerator generator(RandomSource& random) {
    return {preferences, random, message_box};
  }

  // Nothing of an opening was left for the reveal.
  void expect_no_opening_stored() const {
    // first_run leaves these keys unset, so finding one means that a draw stored it.
    for (const auto key : {keys::k_cardspacket, keys::k_remains, keys::k_earns, keys::k_level,
                           keys::k_xp, keys::k_afterxp}) {
      EXPECT_FALSE(preferences.has(key)) << key;
    }
  }

  PreferenceStore preferences;
  RecordingMessageBox message_box;
};

} // namespace zelvane::local::testing
