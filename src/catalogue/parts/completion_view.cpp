/*
 * Turns a collection's completion into texts and a bar fill, and switches a card slot between a
 * darkened card back and its own colours. It keeps no state and writes straight to the elements it
 * is given.
 */
#include "catalogue/parts/completion_view.hpp"

#include "platform/engine/element.hpp"

namespace zelvane::catalogue {

namespace {

constexpr std::string_view k_card_back = "007dos";
constexpr Colour k_locked{0.12F, 0.1F, 0.2F, 1.0F};

} // namespace

std::string completion_text(const Completion& completion) {
  return std::to_string(completion.owned) + " / " + std::to_string(completion.total) +
         " rare cards";
}

std::string completion_percent_text(const Completion& completion) {
  return std::to_string(completion.percent()) + " % collected";
}

void show_completion(const Completion& completion, Element& text, Element& bar) {
  text.set_text(completion_text(completion));
  bar.set_fill_amount(completion.fraction());
}

void show_locked_card(Element& slot) {
  slot.set_picture(std::string(k_card_back));
  slot.set_colour(k_locked);
}

// Only the tint is reset; the card back stays on the slot until the caller sets a picture.
void show_unlocked_card(Element& slot) { slot.set_colour({}); }

} // namespace zelvane::catalogue
