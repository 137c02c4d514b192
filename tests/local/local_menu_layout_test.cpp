#include "tests/local/local_screen_fixture.hpp"

#include "backend/options/options_controllers.hpp"
#include "platform/store/key_value_store.hpp"
#include "state/preference_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::local::testing {
namespace {

// An element's box on the canvas. The canvas is letterboxed into the window at one scale, so
// boxes that keep apart on the canvas keep apart at every window size.
struct Box {
  float left = 0;
  float right = 0;
  float bottom = 0;
  float top = 0;

  bool overlaps(const Box& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
};

Box canvas_box(const Element& element) {
  float x = element.position().x;
  float y = element.position().y;
  float scale_x = element.scale().x;
  float scale_y = element.scale().y;
  for (const auto* parent = element.parent(); parent != nullptr; parent = parent->parent()) {
    x = parent->position().x + parent->scale().x * x;
    y = parent->position().y + parent->scale().y * y;
    scale_x *= parent->scale().x;
    scale_y *= parent->scale().y;
  }
  const float half_width = element.size().x * scale_x / 2;
  const float half_height = element.size().y * scale_y / 2;
  return {x - half_width, x + half_width, y - half_height, y + half_height};
}

class LocalMenuLayoutTest : public LocalScreenTest {
protected:
  // At level 5 the first special pack is ready, so the menu shows its reminder too.
  LocalMenuLayoutTest() {
    register_options_controllers(m_registry);
    engine().load_screen("Lmenu");
    m_preferences.set_int(keys::k_local_level, 5);
    engine().load_screen("Lmenu");
    run_frames(2);
  }
  void expect_apart(const std::vector<std::string>& paths) {
    for (std::size_t first = 0; first < paths.size(); ++first) {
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
  expect_apart({"buy 999/pack body", "buy 999/name", "buy 999/DailyLeft", "buy 999/odds"});
}

} // namespace
} // namespace zelvane::local::testing
