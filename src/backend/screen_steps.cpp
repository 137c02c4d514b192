/*
 * Wraps the lookups and changes the account screens make on named elements. Each function goes
 * through element_of, which logs a missing name once, so the callers only have to test for null
 * and never log that case again.
 */
#include "backend/screen_steps.hpp"

#include "local/screen_parts.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/input_field.hpp"
#include "platform/engine/screen.hpp"

#include <string>

namespace zelvane::backend {

namespace {

// Uses find, whose null result can be handled here. The screen is const, yet the element it hands
// out can be changed, which is why the setters can take a const screen.
Element* element_of(const Screen& screen, std::string_view name) {
  Element* element = screen.find(name);
  if (element == nullptr) {
    log().error("screen " + screen.name() + " has no element " + std::string(name));
  }
  return element;
}

} // namespace

// A missing element reads as empty text, so a caller cannot tell it from an empty field except by
// the log.
std::string text_of(const Screen& screen, std::string_view name) {
  const Element* element = element_of(screen, name);
  return element != nullptr ? element->text() : std::string();
}

void set_text(const Screen& screen, std::string_view name, std::string text) {
  if (Element* element = element_of(screen, name)) {
    element->set_text(std::move(text));
  }
}

void set_shown(const Screen& screen, std::string_view name, bool shown) {
  if (Element* element = element_of(screen, name)) {
    shown ? element->show() : element->hide();
  }
}

void set_masked(const Screen& screen, std::string_view name, bool masked) {
  Element* element = element_of(screen, name);
  if (element == nullptr) {
    return;
  }
  if (auto* field = element->input_field()) {
    field->set_masked(masked);
  } else {
    // A second kind of layout fault: the element exists but takes no input. The missing element
    // was already logged by element_of.
    log().error("screen " + screen.name() + ": " + std::string(name) + " is not an input field");
  }
}

void play_on(const Screen& screen, std::string_view name, std::string_view state) {
  if (Element* element = element_of(screen, name)) {
    local::play_state(*element, state);
  }
}

} // namespace zelvane::backend
