/*
 * Holds which input field the keyboard writes to and turns typing, erasing, composing, Tab and
 * Enter into edits of that field. The engine performs the edits, while the field's input part
 * keeps the focus flag and the composition. The field is kept as a bare pointer, so the methods
 * reach it through focused(), which looks for it on the active screen again each time. Moving the
 * focus ends the edit of the field left behind, and submit relies on this before it presses the
 * main control.
 */
#include "platform/engine/text_entry.hpp"

#include "platform/core/utf8_text.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input_field.hpp"
#include "platform/engine/screen.hpp"

#include <string>
#include <vector>

namespace zelvane {

namespace {

bool takes_typing(const Element& element) {
  return element.input_field() != nullptr && element.active_in_tree() && !element.hidden_in_tree();
}

std::vector<Element*> fields_of(Element& root) {
  std::vector<Element*> fields;
  root.visit([&](Element& element) {
    if (takes_typing(element)) {
      fields.push_back(&element);
    }
  });
  return fields;
}

} // namespace

Element* TextEntry::focused() const {
  auto* screen = m_engine.screen();
  if (m_field == nullptr || screen == nullptr) {
    return nullptr;
  }
  // Compared by address only: a field the screen destroyed is no longer in its tree.
  bool on_screen = false;
  screen->root().visit([&](Element& element) { on_screen = on_screen || &element == m_field; });
  return on_screen ? m_field : nullptr;
}

void TextEntry::focus(Element* field) {
  // Taken before m_field changes, and null when the old field has left the screen, so nothing
  // below touches a destroyed element.
  auto* before = focused();
  if (field != nullptr && !takes_typing(*field)) {
    field = nullptr;
  }
  // Set before end_edit, so that focused() already answers with the new field while the engine
  // ends the old edit.
  m_field = field;
  if (before == field) {
    return;
  }
  if (before != nullptr) {
    before->input_field()->set_focused(false);
    before->input_field()->set_composition("");
    m_engine.end_edit(*before);
  }
  if (field != nullptr) {
    field->input_field()->set_focused(true);
  }
}

void TextEntry::insert(std::string_view text) {
  auto* field = focused();
  if (field == nullptr) {
    return;
  }
  std::string typed = field->text();
  for (const char byte : text) {
    // Bytes from 0x80 up pass, which keeps UTF-8 sequences whole; "a", a line break and "b" are
    // added as "ab".
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x20U && code != 0x7FU) {
      typed.push_back(byte);
    }
  }
  // Cleared even when nothing is added, as shown_text would otherwise show the composition after
  // the text it became.
  field->input_field()->set_composition("");
  if (typed != field->text()) {
    m_engine.edit(*field, typed);
  }
}

void TextEntry::erase_last() {
  auto* field = focused();
  // While the input method composes, its own editing takes the key.
  if (field == nullptr || field->text().empty() || !field->input_field()->composition().empty()) {
    return;
  }
  m_engine.edit(*field, field->text().substr(0, without_last_character(field->text())));
}

void TextEntry::compose(std::string text) const {
  if (auto* field = focused()) {
    field->input_field()->set_composition(std::move(text));
  }
}

void TextEntry::focus_next() {
  auto* screen = m_engine.screen();
  if (screen == nullptr) {
    return;
  }
  const auto fields = fields_of(screen->root());
  if (fields.empty()) {
    return;
  }
  auto* current = focused();
  // Stays 0 when nothing is focused. With three fields and the last one focused, (2 + 1) % 3 leads
  // back to the first.
  std::size_t next = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] == current) {
      next = (i + 1) % fields.size();
    }
  }
  focus(fields[next]);
}

void TextEntry::submit() {
  // Comes before the screen and its main control are looked up, so that both reflect whatever
  // ending the edit changed.
  focus(nullptr);
  auto* screen = m_engine.screen();
  if (auto* control = screen != nullptr ? screen->main_control() : nullptr) {
    m_engine.press(*control);
  }
}

// Unlike focus(nullptr), this does not end the edit.
void TextEntry::forget() { m_field = nullptr; }

std::string shown_text(const Element& element) {
  const auto* input = element.input_field();
  if (input == nullptr) {
    return element.text();
  }
  // A masked "abc" with the focus and no composition shows as "***|".
  auto shown = input->masked() ? std::string(character_count(element.text()), '*') : element.text();
  shown += input->composition();
  if (input->focused()) {
    shown += '|';
  }
  return shown;
}

} // namespace zelvane
