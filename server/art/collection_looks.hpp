#pragma once

#include "server/art/colour.hpp"

#include <string_view>

namespace zelvane::art {

struct Palette {
  Colour deep;   // the darkest ground
  Colour mid;    // the body colour
  Colour light;  // highlights and lettering
  Colour accent; // the contrasting touch
};

// What the art window of a collection shows.
enum class Motif {
  rising_sun,
  flux_waves,
  crown_lattice,
  stone_gate,
  star_reach,
  origin_rings,
  mire_reeds,
  mythic_sigil,
  daily_medley,
};

struct CollectionLook {
  Palette palette;
  Motif motif = Motif::daily_medley;
};

// The look of a card collection ("001" to "007", "00901" to "00905") or of the daily pack
// ("999"); any other id gets the daily medley.
CollectionLook look_of(std::string_view collection_id);

} // namespace zelvane::art
