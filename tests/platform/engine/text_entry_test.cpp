/*
 * Exercises keyboard entry on a two-page form: typing, composing, moving the focus, submitting,
 * and keys bound to controls. The fixture writes the layout, loads it, and records presses in one
 * list and field changes and ended edits in another, so tests can compare whole sequences. Pages
 * are switched by hiding one and showing the other, which decides which fields can take focus and
 * which main control gets pressed.
 */
#include "platform/engine/element.hpp"
#include "platform/engine/input_field.hpp"
#include "platform/engine/key.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/text_entry.hpp"
#include "tests/support/engine_fixture.hpp"

#include <string>
#include <vector>

namespace zelvane::testing {
namespace {

// Two pages of a form, each with its own main control; page two starts hidden. "Off" is an
// inactive field, "Secret" a masked one. Escape goes back; Left tries a hidden control first.
constexpr const char* k_layout = R"({
  "main_controls": ["One/Next", "Two/Done"],
  "key_controls": {"escape": ["Back"], "left": ["Two/Done", "Previous"]},
  "elements": [
    {"name": "One", "children": [
      {"name": "Name", "input": {}},
      {"name": "Off", "active": false, "input": {}},
      {"name": "Secret", "input": {"masked": true}},
      {"name": "Next"}
    ]},
    {"name": "Two", "scale": [0, 1, 1], "children": [
      {"name": "Code", "input": {}},
      {"name": "Done"}
    ]},
    {"name": "Label", "text": "not a field"},
    {"name": "Back"},
    {"name": "Previous"}
  ]})";

class TextEntryTest : public EngineTest {
protected:
  TextEntryTest() {
    write_layout("form", k_layout);
    engine().load_screen("form");
    // Handlers sit on the elements of this one screen load; a test that reloads the form gets new
    // elements without them.
    for (const char* control : {"Next", "Done", "Back", "Previous"}) {
      get(control).add_press_handler([this, control] { m_pressed.emplace_back(control); });
    }
    for (const char* field : {"Name", "Secret", "Code"}) {
      get(field).input_field()->add_change_handler(
          [this, field](const std::string& text) { m_events.push_back(field + (" " + text)); });
      get(field).input_field()->add_end_edit_handler(
          [this, field](const std::string& text) { m_events.push_back(field + (" end " + text)); });
    }
  }

  Element& get(const char* name) { return engine().screen()->get(name); }
  TextEntry& entry() { return engine().text_entry(); }

  // Changes and ended edits share one list so that their relative order can be checked.
  std::vector<std::string> m_events;
  std::vector<std::string> m_pressed;
};

TEST_F(TextEntryTest, TypingBackspaceAndPasteChangeTheFocusedField) {
  entry().focus(&get("Name"));
  entry().insert("J");
  entry().insert("\xc3\xa9");
  // The last character takes two bytes in UTF-8 and must be removed whole, leaving "J".
  entry().erase_last();
  // Line breaks and the tab are dropped from the paste, and what remains, "oe", arrives as a
  // single change.
  entry().insert("o\r\ne\t");
  // A label has no input field, so focusing it ends the edit and leaves nothing focused; the text
  // inserted afterwards goes nowhere.
  entry().focus(&get("Label"));
  EXPECT_EQ(get("Name").text(), "Joe");
  EXPECT_EQ(m_events, (std::vector<std::string>{"Name J", "Name J\xc3\xa9", "Name J", "Name Joe",
                                                "Name end Joe"}));
  EXPECT_EQ(entry().focused(), nullptr);
  entry().insert("x");
  EXPECT_EQ(get("Name").text(), "Joe");
}

TEST_F(TextEntryTest, AFieldShowsItsMaskItsCompositionAndACaretWhileFocused) {
  entry().focus(&get("Secret"));
  entry().insert("p\xc3\xa4ss");
  entry().compose("w");
  // One star per character, not per byte: four characters in five bytes give four stars. The
  // unfinished composition is shown unmasked, followed by the caret.
  EXPECT_EQ(shown_text(get("Secret")), "****w|");
  // The input method edits its composition itself.
  entry().erase_last();
  EXPECT_EQ(get("Secret").text(), "p\xc3\xa4ss");
  // Committing the composition turns "w" into a fifth masked character.
  entry().insert("w");
  entry().focus_next();
  EXPECT_EQ(shown_text(get("Secret")), "*****");
  EXPECT_EQ(get("Secret").text(), "p\xc3\xa4ssw");
  EXPECT_EQ(shown_text(get("Label")), "not a field");
}

TEST_F(TextEntryTest, TabGoesToTheNextShownActiveFieldAndWrapsAround) {
  std::vector<std::string> visited;
  for (int press = 0; press < 3; ++press) {
    entry().focus_next();
    visited.push_back(entry().focused()->name());
  }
  // "Off" is skipped as inactive and "Code" because its page has zero scale, so the third step
  // wraps round to "Name".
  EXPECT_EQ(visited, (std::vector<std::string>{"Name", "Secret", "Name"}));
  get("One").hide();
  get("Two").show();
  entry().focus_next();
  EXPECT_EQ(entry().focused()->name(), "Code");
}

TEST_F(TextEntryTest, EnterEndsTheEditAndPressesTheMainControlOfTheShownPage) {
  entry().focus(&get("Name"));
  entry().insert("a");
  entry().submit();
  get("One").hide();
  get("Two").show();
  // "One/Next" is now hidden, so the second main control, "Two/Done", is taken.
  entry().submit();
  get("Two").set_active(false);
  // Neither page can be used now, one being hidden and the other inactive, so this submit presses
  // nothing.
  entry().submit();
  EXPECT_EQ(m_pressed, (std::vector<std::string>{"Next", "Done"}));
  EXPECT_EQ(m_events, (std::vector<std::string>{"Name a", "Name end a"}));
  EXPECT_EQ(entry().focused(), nullptr);
}

// Space presses the main control only outside a field (inside it types a blank); the other
// keys press the first control bound to them that can be pressed, or nothing.
TEST_F(TextEntryTest, GameKeysPressTheirControls) {
  entry().focus(&get("Name"));
  engine().press_key(Key::space);
  EXPECT_TRUE(m_pressed.empty());
  EXPECT_EQ(entry().focused()->name(), "Name");
  entry().focus(nullptr);
  for (const auto key : {Key::space, Key::escape, Key::left, Key::right, Key::up, Key::enter}) {
    engine().press_key(key);
  }
  // Space presses "Next" and Escape "Back". Left passes over the hidden "Two/Done" to "Previous",
  // Right and Up are bound to nothing, and Enter presses "Next" again.
  EXPECT_EQ(m_pressed, (std::vector<std::string>{"Next", "Back", "Previous", "Next"}));
}

TEST_F(TextEntryTest, NothingStaysFocusedOnAHiddenFieldOrAcrossAScreenLoad) {
  // "Code" lies on the hidden page, so the focus is refused.
  entry().focus(&get("Code"));
  EXPECT_EQ(entry().focused(), nullptr);
  entry().focus(&get("Name"));
  engine().load_screen("form");
  EXPECT_EQ(entry().focused(), nullptr);
  // The reloaded form has a new "Name" field, which must not receive text through the old focus.
  entry().insert("x");
  EXPECT_EQ(get("Name").text(), "");
}

} // namespace
} // namespace zelvane::testing
