/*
 * Checks that the value frame_look() gives for a screen changes when something visible changes and
 * stays the same otherwise. Each case loads the layout again, takes the look, applies one change
 * to one of two elements and takes the look a second time. The case's name is printed when the two
 * looks compare the wrong way.
 */
#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"
#include "platform/sdl/frame_look.hpp"
#include "tests/support/engine_fixture.hpp"

#include <functional>
#include <string>
#include <vector>

namespace zelvane::testing {
namespace {

class FrameLookTest : public EngineTest {
protected:
  FrameLookTest() {
    // Card starts with a picture and a text so that both can be changed. Hidden has an x scale of
    // 0, which leaves nothing of it to draw until show().
    write_layout("look", R"({"elements": [{
      "name": "look", "size": [1080, 1920],
      "children": [{"name": "Card", "size": [600, 840], "picture": "Empty", "text": "7"},
                   {"name": "Hidden", "size": [10, 10], "scale": [0, 1, 1]}]
    }]})");
    engine().load_screen("look");
  }
  Element& get(std::string_view name) { return engine().screen()->get(name); }
};

TEST_F(FrameLookTest, ChangesWhenWhatIsDrawnChangesOnly) {
  struct Case {
    const char* change;
    std::function<void(Element& card, Element& hidden)> apply;
    bool looks_different;
  };
  const std::vector<Case> cases{
      {"nothing", [](Element&, Element&) {}, false},
      {"a position",
       [](Element& card, Element&) {
         card.set_position({1, 0, 0});
       },
       true},
      {"a scale",
       [](Element& card, Element&) {
         card.set_scale({1, 0.5F, 1});
       },
       true},
      {"a turn",
       [](Element& card, Element&) {
         card.set_rotation({0, 0, 2});
       },
       true},
      {"a picture", [](Element& card, Element&) { card.set_picture("error"); }, true},
      {"an alpha", [](Element& card, Element&) { card.set_alpha(0.5F); }, true},
      {"a fill", [](Element& card, Element&) { card.set_fill_amount(0.5F); }, true},
      {"a glow", [](Element& card, Element&) { card.set_material("_Glow", 1.2F); }, true},
      {"a text", [](Element& card, Element&) { card.set_text("8"); }, true},
      {"an element shown", [](Element&, Element& hidden) { hidden.show(); }, true},
      {"inside a hidden element", [](Element&, Element& hidden) { hidden.set_text("x"); }, false},
  };
  for (const auto& tested : cases) {
    // A fresh load undoes the case before. The last case depends on this: Hidden was shown just
    // before it, and must be hidden again for its new text to go unseen.
    engine().load_screen("look");
    const auto before = sdl::frame_look(engine().screen());
    tested.apply(get("Card"), get("Hidden"));
    EXPECT_EQ(sdl::frame_look(engine().screen()) != before, tested.looks_different)
        << tested.change;
  }
  // Having no screen is a valid input, and its look must differ from that of a loaded screen.
  EXPECT_NE(sdl::frame_look(nullptr), sdl::frame_look(engine().screen()));
}

} // namespace
} // namespace zelvane::testing
