#pragma once

#include "assets/generator/sound.hpp"

// The game's short sounds, synthesized: nothing is sampled.
namespace zelvane::assets {

// Foil tearing in a crackle of small rips, a soft pop as the pack opens, a glint after.
Sound pack_opening_sound();
// A short, dry tick for every button.
Sound click_sound();
// An airy whoosh as a card flies in.
Sound card_sound();
// A slower, lower whoosh with a soft boom under it: the last card lands.
Sound last_card_sound();
// A rising arpeggio of bells with a shimmer over it: the earnings.
Sound earnings_sound();

} // namespace zelvane::assets
