/*
 * Drives a touch router with pointer events and checks both of its results: press handlers run on
 * screen elements, and touch phases the engine shows frame by frame. The fixture loads one layout
 * of overlapping elements and gives seven of them handlers that write their names to m_pressed.
 * Presses are there as soon as up() returns, while the phases need frames to be run.
 */
#include "platform/engine/screen.hpp"
#include "platform/sdl/touch_router.hpp"
#include "tests/support/engine_fixture.hpp"

#include <string>
#include <vector>

namespace zelvane::testing {
namespace {

using sdl::Pointer;

// Controls, canvas rectangles (x from..to, y from..to):
//   Button A  340..740 x 860..1060      Cover     590..790 x 860..1060 (above A)
//   Button B  340..740 x 1260..1460
//   Beneath   340..740 x 360..560       Disabled  the same, above it, not interactable
//   Floor     340..740 x 60..260        Hidden    the same, above it, hidden
constexpr const char* k_layout = R"({"elements": [
  {"name": "Backdrop", "picture": "white", "size": [1080, 1920]},
  {"name": "Button A", "size": [400, 200]},
  {"name": "Cover", "position": [150, 0], "size": [200, 200]},
  {"name": "Button B", "position": [0, 400], "size": [400, 200]},
  {"name": "Beneath", "position": [0, -400], "size": [400, 200]},
  {"name": "Disabled", "position": [0, -400], "size": [400, 200], "interactable": false},
  {"name": "Floor", "position": [0, -800], "size": [400, 200]},
  {"name": "Hidden", "position": [0, -800], "size": [400, 200], "scale": [0, 1, 1]}
]})";

constexpr Pointer k_mouse{true, 0};
constexpr Pointer k_finger{false, 3};

class TouchRouterTest : public EngineTest {
protected:
  TouchRouterTest() {
    write_layout("touches", k_layout);
    load();
  }

  // Loads the screen afresh and makes its elements controls that note their presses.
  void load() {
    engine().load_screen("touches");
    // Backdrop gets no handler, so a tap that lands on it alone records nothing. Each name is a
    // string literal, so the pointer the handler captures stays valid after the loop.
    for (const char* name :
         {"Button A", "Cover", "Button B", "Beneath", "Disabled", "Floor", "Hidden"}) {
      engine().screen()->get(name).add_press_handler(
          [this, name] { m_pressed.emplace_back(name); });
    }
  }

  // No frame runs between the two events, so a press has to come out of up() itself.
  void tap(Vec2 down, Vec2 up) {
    m_router.down(k_mouse, down);
    m_router.up(k_mouse, up);
  }

  std::vector<std::string> m_pressed;
  sdl::TouchRouter m_router{engine()};
};

// A press needs both ends of the touch on the same control: (400, 960) is on A and (400, 1300) on
// B, so that pair presses neither. (650, 960) lies in A and in Cover, and Cover wins as the later
// element. (340, 860) is A's top left corner, so those two edges count as inside.
TEST_F(TouchRouterTest, ATapPressesTheTopmostShownActiveControlUnderIt) {
  struct Case {
    const char* what = "";
    Vec2 down;
    Vec2 up;
    std::vector<std::string> pressed;
  };
  const std::vector<Case> cases = {
      {"down and up on a control", {400, 960}, {420, 1000}, {"Button A"}},
      {"where a later control covers it", {650, 960}, {650, 960}, {"Cover"}},
      {"down on one control, up on another", {400, 960}, {400, 1300}, {}},
      {"down on a control, up off it", {400, 960}, {900, 960}, {}},
      {"down off every control, up on one", {100, 1300}, {400, 1300}, {}},
      {"a control that takes no presses covers the one below", {540, 460}, {540, 460}, {}},
      {"a hidden control covers nothing", {540, 160}, {540, 160}, {"Floor"}},
      {"on the edge of a control", {340, 860}, {340, 860}, {"Button A"}},
  };
  for (const auto& check : cases) {
    m_pressed.clear();
    tap(check.down, check.up);
    EXPECT_EQ(m_pressed, check.pressed) << check.what;
  }
}

TEST_F(TouchRouterTest, AnInactiveControlIsNotPressed) {
  // x 400 is left of Cover, which starts at 590, so no other control could take the tap.
  engine().screen()->get("Button A").set_active(false);
  tap({400, 960}, {400, 960});
  EXPECT_TRUE(m_pressed.empty());
}

TEST_F(TouchRouterTest, TheEngineSeesTheTouchPhasesWithOneMoveAFrame) {
  m_router.down(k_finger, {100, 200});
  m_router.move(k_finger, {110, 210});
  m_router.move(k_finger, {120, 220});
  m_router.before_frame();
  run_frames(1);
  ASSERT_TRUE(engine().touch());
  EXPECT_EQ(engine().touch()->phase, TouchPhase::began);
  EXPECT_EQ(engine().touch()->position, (Vec2{100, 200}));
  run_frames(1);
  EXPECT_EQ(engine().touch()->phase, TouchPhase::moved);
  // The two moves made ahead of before_frame() became one, at the last position; (110, 210) is
  // never shown.
  EXPECT_EQ(engine().touch()->position, (Vec2{120, 220}));
  m_router.move(k_finger, {130, 230});
  // No before_frame() follows the move, yet the frames below show it and then the end, one after
  // the other.
  m_router.up(k_finger, {140, 240});
  run_frames(1);
  EXPECT_EQ(engine().touch()->position, (Vec2{130, 230}));
  run_frames(1);
  EXPECT_EQ(engine().touch()->phase, TouchPhase::ended);
  EXPECT_EQ(engine().touch()->position, (Vec2{140, 240}));
  run_frames(1);
  EXPECT_FALSE(engine().touch());
}

TEST_F(TouchRouterTest, OnlyTheFirstPointerIsFollowed) {
  m_router.down(k_mouse, {400, 960});
  m_router.down(k_finger, {400, 1300});
  m_router.move(k_finger, {0, 0});
  m_router.up(k_finger, {400, 1300});
  EXPECT_TRUE(m_pressed.empty());
  m_router.up(k_mouse, {400, 960});
  EXPECT_EQ(m_pressed, std::vector<std::string>{"Button A"});
  run_frames(2);
  EXPECT_EQ(engine().touch()->phase, TouchPhase::ended);
  EXPECT_EQ(engine().touch()->position, (Vec2{400, 960}));
}

TEST_F(TouchRouterTest, ATouchThatOutlivesItsScreenPressesNothing) {
  m_router.down(k_mouse, {400, 960});
  // The new screen has a Button A at the same place, but the touch began on the old screen's
  // button.
  load();
  m_router.up(k_mouse, {400, 960});
  EXPECT_TRUE(m_pressed.empty());
  tap({400, 960}, {400, 960});
  EXPECT_EQ(m_pressed, std::vector<std::string>{"Button A"});
}

} // namespace
} // namespace zelvane::testing
