#include "backend/screen_steps.hpp"

#include "local/screen_parts.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"
#include "platform/engine/screen.hpp"

#include <algorithm>

namespace zelvane::backend {

namespace {

Element* element_of(const Screen& screen, std::string_view name) {
  Element* element = screen.find(name);
  if (element == nullptr) {
    log().error("screen " + screen.name() + " has no element " + std::string(name));
  }
  return element;
}

} // namespace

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

void play_on(const Screen& screen, std::string_view name, std::string_view state) {
  if (Element* element = element_of(screen, name)) {
    local::play_state(*element, state);
  }
}

std::size_t character_count(std::string_view text) {
  // Continuation bytes of UTF-8 are 10xxxxxx; every other byte starts a character.
  return static_cast<std::size_t>(std::ranges::count_if(
      text, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U; }));
}

} // namespace zelvane::backend
