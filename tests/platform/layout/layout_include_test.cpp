/*
 * Checks that a layout can pull in a shared piece with an "include" key. The fixture registers the
 * Closer controller and writes a message-box piece to disk; a test then writes the layouts around
 * it and loads them. Working layouts go through the engine and are inspected as a live screen,
 * while broken ones go through load_failure, which turns the error into text to search. Files have
 * to be written before the load that reads them.
 */
#include "tests/support/engine_fixture.hpp"

#include "platform/engine/animator.hpp"
#include "platform/engine/controller.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine_error.hpp"
#include "platform/engine/screen.hpp"
#include "platform/layout/layout_loader.hpp"

#include <fstream>

namespace zelvane::testing {
namespace {

// Counts its calls, so a test can tell that a control inside a piece reached a controller that the
// including screen owns.
class Closer final : public Controller {
public:
  static void describe(ControllerTable<Closer>& table) { table.operation("close", &Closer::close); }
  void close() { ++closed; }
  int closed = 0;
};

// A shared message box: one element with its clip and a control bound to a controller of the
// including screen.
constexpr auto k_box_piece = R"({
  "clips": {"come": {"length": 1, "tracks": [{"property": "scale",
                                              "keys": [[0, [0, 1, 1]], [1, [1, 1, 1]]]}]}},
  "element": {"name": "Box", "scale": [0, 1, 1], "animator": {"states": ["come"]},
              "children": [{"name": "Title", "text": ""},
                           {"name": "Close", "on_press": [{"call": "Closer.close"}]}]}
})";

class LayoutIncludeTest : public EngineTest {
protected:
  LayoutIncludeTest() {
    m_registry.add<Closer>("Closer");
    // An output stream does not create folders and fails silently, so without this step
    // write_piece would leave no file behind.
    std::filesystem::create_directories(m_folder / "layouts" / "shared");
    write_piece("shared/Box", k_box_piece);
  }

  // The name is a path below the layout folder without its extension. The temporary stream closes
  // at the end of the statement, so the piece is complete on disk before a load can read it.
  void write_piece(const std::string& name, const std::string& json) const {
    std::ofstream(m_folder / "layouts" / (name + ".json")) << json;
  }

  // Catches only EngineError; another exception type escapes and fails the test. A layout that
  // loads gives "", in which no expected message can be found, so an unexpected success fails the
  // test too.
  std::string load_failure(const std::string& layout) {
    write_layout("broken", layout);
    try {
      build_screen(engine(), "broken");
    } catch (const EngineError& failure) {
      return failure.what();
    }
    return "";
  }
};

TEST_F(LayoutIncludeTest, ThePieceJoinsTheScreenWithItsClipsAndBindings) {
  write_layout("menu", R"({"elements": [
    {"name": "Root", "controllers": [{"class": "Closer"}],
     "children": [{"name": "Before"}, {"include": "shared/Box"}, {"name": "After"}]}]})");
  engine().load_screen("menu");
  auto& screen = *engine().screen();
  auto& box = screen.get("Box");
  EXPECT_EQ(box.parent(), &screen.get("Root"));
  // The piece takes the place of its include entry: between Before and After it must be child 1 of
  // 3, not appended at the end.
  ASSERT_EQ(box.parent()->children().size(), 3U);
  EXPECT_EQ(box.parent()->children()[1].get(), &box);

  // Box starts with an x scale of 0 and so counts as hidden, and pressing a control below a hidden
  // element is an error. The clip has to open the box before Close can be pressed.
  box.animator()->play("come");
  // The clip lasts one second, which is 60 frames at 1/60 s; the extra frame makes sure its last
  // key is reached.
  run_frames(61);
  EXPECT_EQ(box.scale(), (Vec3{1, 1, 1}));
  engine().press(screen.get("Box/Close"));
  EXPECT_EQ(dynamic_cast<Closer&>(*screen.find_controller("Closer")).closed, 1);
}

// Both includes bring the clip "come". That repeat is accepted because it comes from the same
// piece, whereas a clip of that name in the layout itself is refused, as the last fault case
// shows.
TEST_F(LayoutIncludeTest, TwoScreensShareOnePieceAndOneScreenMayHoldItTwice) {
  write_layout("twice", R"({"elements": [{"name": "Root", "controllers": [{"class": "Closer"}],
    "children": [{"include": "shared/Box"}, {"include": "shared/Box"}]}]})");
  engine().load_screen("twice");
  EXPECT_EQ(engine().screen()->find_all("Box").size(), 2U);
}

// Neither piece has a Closer, so the binding two levels down still has to find the one on Root.
TEST_F(LayoutIncludeTest, PiecesMayIncludePieces) {
  write_piece("shared/Frame", R"({"element": {"name": "Frame",
                                             "children": [{"include": "shared/Box"}]}})");
  write_layout("nested", R"({"elements": [{"name": "Root", "controllers": [{"class": "Closer"}],
                                          "children": [{"include": "shared/Frame"}]}]})");
  engine().load_screen("nested");
  EXPECT_NE(engine().screen()->find("Frame/Box/Title"), nullptr);
}

// One faulty layout, with an optional piece to write first; piece_name is unused when piece is
// empty. The message needs to be only a part of the error text.
struct BrokenInclude {
  std::string piece_name;
  std::string piece; // written when not empty
  std::string layout;
  std::string message;
};

class LayoutIncludeFaultTest : public LayoutIncludeTest,
                               public ::testing::WithParamInterface<BrokenInclude> {};

TEST_P(LayoutIncludeFaultTest, FailsLoudlyNamingTheFault) {
  const auto& c = GetParam();
  if (!c.piece.empty()) {
    write_piece(c.piece_name, c.piece);
  }
  const auto message = load_failure(c.layout);
  EXPECT_NE(message.find(c.message), std::string::npos) << message;
}

// Names that climb out of the folder or are absolute get a message of their own, distinct from
// that of a piece that does not exist. A piece that includes itself must end in an error instead
// of endless recursion.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutIncludeFaultTest,
    ::testing::Values(
        BrokenInclude{"", "", R"({"elements": [{"include": "shared/Missing"}]})",
                      "no piece shared/Missing.json"},
        BrokenInclude{"", "", R"({"elements": [{"include": "../outside"}]})",
                      "a piece is named by a path below the layout folder"},
        BrokenInclude{"", "", R"({"elements": [{"include": "/etc/passwd"}]})",
                      "a piece is named by a path below the layout folder"},
        BrokenInclude{"", "", R"({"elements": [{"include": "shared/Box", "name": "X"}]})",
                      "unknown key \"name\""},
        BrokenInclude{"shared/Loop", R"({"element": {"include": "shared/Loop"}})",
                      R"({"elements": [{"include": "shared/Loop"}]})", "includes itself"},
        BrokenInclude{"shared/Bad", "{not json", R"({"elements": [{"include": "shared/Bad"}]})",
                      "is not valid JSON"},
        BrokenInclude{"shared/Empty", R"({"clips": {}})",
                      R"({"elements": [{"include": "shared/Empty"}]})", "a piece needs an element"},
        // The including screen has no Closer for the piece's control.
        BrokenInclude{"", "", R"({"elements": [{"include": "shared/Box"}]})",
                      "no controller \"Closer\" on the screen"},
        BrokenInclude{"", "", R"({"clips": {"come": {"length": 2}},
                                  "elements": [{"name": "Root", "controllers": [{"class": "Closer"}],
                                                "children": [{"include": "shared/Box"}]}]})",
                      "the clip \"come\" is also in layout broken.json"}));

// The tests' screens live in a folder beside the game's; a name the game's folder has is its own.
TEST_F(LayoutIncludeTest, AnAddedFolderLendsOnlyTheLayoutsAndPiecesTheGamesFolderLacks) {
  // The folder lies beside "layouts", not in it, so nothing in it can be found until
  // add_layouts_folder is called.
  const auto added = m_folder / "added";
  std::filesystem::create_directories(added / "shared");
  std::ofstream(added / "extra.json")
      << R"({"elements": [{"name": "Extra", "controllers": [{"class": "Closer"}],
                           "children": [{"include": "shared/Box"}, {"include": "shared/Note"}]}]})";
  std::ofstream(added / "shared" / "Note.json") << R"({"element": {"name": "Note"}})";
  // Box and menu exist in both folders under different element names, so the element found on the
  // screen tells which folder's file was used.
  std::ofstream(added / "shared" / "Box.json") << R"({"element": {"name": "NotTheGamesBox"}})";
  std::ofstream(added / "menu.json") << R"({"elements": [{"name": "NotTheGamesMenu"}]})";
  write_layout("menu", R"({"elements": [{"name": "Menu"}]})");

  // Shows that the later success comes from adding the folder.
  EXPECT_THROW(engine().load_screen("extra"), EngineError);
  engine().add_layouts_folder(added);
  engine().load_screen("extra");
  // The layout comes from the added folder but its Box from the game's folder, so the lookup is
  // made for each file by itself.
  EXPECT_NE(engine().screen()->find("Extra/Box"), nullptr);
  EXPECT_EQ(engine().screen()->find("Extra/NotTheGamesBox"), nullptr);
  EXPECT_NE(engine().screen()->find("Extra/Note"), nullptr);
  engine().load_screen("menu");
  EXPECT_NE(engine().screen()->find("Menu"), nullptr);
  EXPECT_EQ(engine().screen()->find("NotTheGamesMenu"), nullptr);
  EXPECT_THROW(engine().load_screen("missing"), EngineError);
}

} // namespace
} // namespace zelvane::testing
