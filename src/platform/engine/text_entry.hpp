#pragma once

#include <string>
#include <string_view>

namespace zelvane {

class Element;
class Engine;

// The keyboard's side of input fields: one focused field on the active screen takes typed and
// pasted text, backspace, Tab to the next field and Enter, which presses the screen's main
// control. Every change runs the field's change handling, as `Engine::type` does; leaving a
// field runs its end-of-edit handling.
class TextEntry {
public:
  explicit TextEntry(Engine& engine) : m_engine(engine) {}

  // The focused field, or null when none is, or it has left the screen.
  Element* focused() const;
  // Focuses `field` (an active, shown input field; anything else clears the focus), ending the
  // edit of the field focused before.
  void focus(Element* field);
  // Adds typed or pasted UTF-8 text at the end of the focused field; control characters such
  // as line breaks are dropped.
  void insert(std::string_view text);
  // Removes the last character (all the bytes of a UTF-8 sequence).
  void erase_last();
  // The input method's composition, shown after the field's text until it is typed.
  void compose(std::string text) const;
  // Focuses the next active, shown input field in tree order, from the first after the last.
  void focus_next();
  // Ends the edit and presses the screen's main control when it can be pressed.
  void submit();
  // The screen went: nothing is focused, and no handler of its fields runs any more.
  void forget();

private:
  Engine& m_engine;
  Element* m_field = nullptr;
};

// The text a field shows: its text, masked when the field is, then any composition and, on the
// focused field, a caret. Anything that is not an input field shows its text.
std::string shown_text(const Element& element);

} // namespace zelvane
