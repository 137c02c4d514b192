/*
 * Loads the local menu from the game's layouts and fails when parts shown together overlap on the
 * canvas. The constructor brings the menu to level 5, and expect_apart then compares the boxes of
 * the named elements.
 */
#include "tests/local/local_screen_fixture.hpp"
#include "tests/support/canvas_box.hpp"

#include "backend/options/options_controllers.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::local::testing {
namespace {

using zelvane::testing::canvas_box;

class LocalMenuLayoutTest : public LocalScreenTest {
protected:
  // At level 5 the first special pack is ready, so the menu shows its reminder too.
  LocalMenuLayoutTest() {
    register_options_controllers(m_registry);
    engine().load_screen("Lmenu");
    m_preferences.set_int(keys::k_local_level, 5);
    // Loads the menu again because the level was stored after the first load.
    engine().load_screen("Lmenu");
    run_frames(2);
  }
  void expect_apart(const std::vector<std::string>& paths) {
    for (std::size_t first = 0; first < paths.size(); ++first) {
      // Starting after `first` compares each pair once and no element with itself: eight paths
      // make 28 comparisons.
      for (std::size_t second = first + 1; second < paths.size(); ++second) {
        EXPECT_FALSE(canvas_box(get(paths[first])).overlaps(canvas_box(get(paths[second]))))
            << paths[first] << " and " << paths[second];
      }
    }
  }
};

TEST_F(LocalMenuLayoutTest, TheTopOfTheMenuKeepsEveryPartApart) {
  ASSERT_FALSE(get("RemindNotif").hidden_in_tree());
  expect_apart({"MoneyLabel", "MoneyText", "levelText", "XPFrame", "HistoryButton", "RemindNotif",
                "buy 999", "PacksTitle"});
  // Listed apart from the tile itself, since these parts lie inside "buy 999" and would overlap
  // it.
  expect_apart({"buy 999/pack body", "buy 999/name", "buy 999/DailyLeft", "buy 999/odds"});
}

} // namespace
} // namespace zelvane::local::testing
