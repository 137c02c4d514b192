#pragma once

#include <array>
#include <string_view>

namespace zelvane {
class Element;
class Engine;
class Screen;
} // namespace zelvane

// What the booster screens of both modes do to the closed pack and the earnings to come.
namespace zelvane::local {

// Collection "007" shows its cards from under this back.
inline constexpr std::string_view k_collection_007 = "007";
inline constexpr std::string_view k_card_back_007 = "007dos";

// The two halves of the pack picture, `booster (1)` and `booster (2)`.
std::array<Element*, 2> pack_halves(Screen& screen);

// After a flame opening (`TEMP:IsFlame` 1, spent here): the glow on both halves and the
// control to open again in flame with its price (`TEMP:Price`). Otherwise the screen's look.
void dress_flame(Engine& engine, Screen& screen);

// Draws `AD:Random` from 0 to 4, the earnings offering the doubling when it is 0, and has a
// rewarded advertisement loaded for it.
void draw_double_offer(Engine& engine, Screen& screen);

} // namespace zelvane::local
