#pragma once

#include "catalogue/collection_completion.hpp"

#include <string>

namespace zelvane {
class Element;
}

// How the inventories and the pack tiles show a collection's completion, in both modes.
namespace zelvane::catalogue {

// "12 / 40 rare cards".
std::string completion_text(const Completion& completion);
// "30 % collected", for a pack tile.
std::string completion_percent_text(const Completion& completion);

// The number on `text` and the share on the fill amount of `bar`.
void show_completion(const Completion& completion, Element& text, Element& bar);

// The card back, darkened: a card the player has yet to find, which shows no picture of it.
void show_locked_card(Element& slot);
// A slot that shows a card picture again, in its own colours.
void show_unlocked_card(Element& slot);

} // namespace zelvane::catalogue
