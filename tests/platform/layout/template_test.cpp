/*
 * Checks copies made from a template, or from a live element, while a screen runs. The fixture
 * loads a board whose template carries a Tile controller, and each test places copies below
 * "Tiles". The tests follow a copy from its fields and bindings, which must point into the copy,
 * through waking and starting, to its removal at the end of a frame.
 */
#include "tests/support/engine_fixture.hpp"

#include "platform/engine/controller.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/engine/screen.hpp"

namespace zelvane::testing {
namespace {

// A tile: its own label, a link to an element outside the template, and a press count.
class Tile final : public Controller {
public:
  static void describe(ControllerTable<Tile>& table) {
    table.operation("tap", &Tile::tap)
        .field("label", &Tile::label)
        .field("board", &Tile::board)
        .field("number", &Tile::number);
  }
  void wake() override { ++woken; }
  void start() override { ++started; }
  // Counted in a static because the tile is gone by the time a test can read the count.
  void leave() override { ++s_left; }
  void tap() { ++taps; }

  // Names an element inside the template, so each copy must get its own Caption; board names one
  // outside it and stays shared by all copies.
  Element* label = nullptr;
  Element* board = nullptr;
  int number = 0;
  int woken = 0;
  int started = 0;
  int taps = 0;
  // The registry makes the test controllers, so they reach the test through this.
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
  static int s_left;
};
// The registry makes the test controllers, so they reach the test through this.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
int Tile::s_left = 0;

class TemplateTest : public EngineTest {
protected:
  TemplateTest() {
    // The static outlives a test, so it is cleared before each one; otherwise the counts would
    // depend on the order of the tests.
    Tile::s_left = 0;
    m_registry.add<Tile>("Tile");
    write_layout("board", R"({
      "elements": [{"name": "Board", "children": [{"name": "Tiles"}]}],
      "templates": [{"name": "Tile", "text": "tile",
                     "on_press": [{"call": "Tile.tap"}],
                     "controllers": [{"class": "Tile", "fields": {
                       "label": "Caption", "board": "Board", "number": 7}}],
                     "children": [{"name": "Caption", "text": "caption"}]}]})");
    // Tile has to be registered before this load, because the template names its class. The board
    // starts with no tiles: a template is not part of the screen's elements.
    engine().load_screen("board");
  }

  Screen& screen() { return *engine().screen(); }
  Element& tiles() { return screen().get("Tiles"); }
};

TEST_F(TemplateTest, ACopyCarriesItsControllersPointingIntoTheCopy) {
  auto& first = screen().instantiate("Tile", tiles());
  auto& second = screen().instantiate("Tile", tiles());
  auto* tile = first.controller<Tile>();
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->number, 7);
  EXPECT_EQ(tile->label, first.find("Caption"));
  EXPECT_NE(tile->label, second.find("Caption"));
  EXPECT_EQ(tile->board, screen().find("Board"));
  EXPECT_EQ(first.text(), "tile");
  // "@2" picks the second element of that name. It is the second copy's caption, so the template's
  // own Caption is not counted.
  EXPECT_EQ(screen().find("Caption@2"), second.find("Caption"));
  EXPECT_EQ(screen().find_template("Tile")->controller<Tile>()->number, 7);
}

// The binding is copied along with the tile and must be pointed at the new controller; otherwise
// both presses would land on the same Tile.
TEST_F(TemplateTest, ACopiesPressCallsItsOwnController) {
  auto& first = screen().instantiate("Tile", tiles());
  auto& second = screen().instantiate("Tile", tiles());
  engine().press(second);
  EXPECT_EQ(first.controller<Tile>()->taps, 0);
  EXPECT_EQ(second.controller<Tile>()->taps, 1);
}

TEST_F(TemplateTest, ACopyWakesAtOnceAndStartsBeforeTheNextFrame) {
  auto& copy = screen().instantiate("Tile", tiles());
  auto* tile = copy.controller<Tile>();
  EXPECT_EQ(tile->woken, 1);
  EXPECT_EQ(tile->started, 0);
  run_frames(1);
  EXPECT_EQ(tile->started, 1);
  const auto* original = screen().find_template("Tile")->controller<Tile>();
  // The template's controller only serves as a pattern, so its hooks do not run.
  EXPECT_EQ(original->woken, 0);
  EXPECT_EQ(original->started, 0);
}

TEST_F(TemplateTest, ALiveElementCanBeCopiedWithItsCurrentValues) {
  auto& original = screen().instantiate("Tile", tiles());
  // Differs from the layout's 7, so the copy can get 9 only from the live element.
  original.controller<Tile>()->number = 9;
  original.set_text("changed");
  auto& copy = screen().instantiate(original, tiles());
  EXPECT_EQ(copy.controller<Tile>()->number, 9);
  EXPECT_EQ(copy.text(), "changed");
  EXPECT_EQ(copy.controller<Tile>()->label, copy.find("Caption"));
}

TEST_F(TemplateTest, DestroyingWaitsForTheEndOfTheStepAndEndsTheControllers) {
  auto& copy = screen().instantiate("Tile", tiles());
  auto& other = screen().instantiate("Tile", tiles());
  run_frames(1);
  // A control elsewhere bound to the doomed tile's controller.
  other.press_bindings().front().target = copy.controller<Tile>();
  screen().destroy(copy);
  // The destroyed tile can still be found until the frame ends, so code running in the same step
  // does not lose it midway.
  EXPECT_EQ(screen().find_all("Tile").size(), 2U);
  run_frames(1);
  EXPECT_EQ(screen().find_all("Tile").size(), 1U);
  EXPECT_EQ(Tile::s_left, 1);
  // The binding's target is gone by now; the press must notice that and log a warning instead of
  // calling into it.
  engine().press(other);
  EXPECT_TRUE(logged(LogLevel::warning, "no longer exists"));
}

// The root and a template are refused although both exist; an unknown template name is refused as
// well.
TEST_F(TemplateTest, OnlyElementsOnTheScreenCanBeDestroyed) {
  EXPECT_THROW(screen().destroy(screen().root()), EngineError);
  EXPECT_THROW(screen().destroy(*screen().find_template("Tile")), EngineError);
  EXPECT_THROW(screen().instantiate("Missing", tiles()), EngineError);
}

} // namespace
} // namespace zelvane::testing
