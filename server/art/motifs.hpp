#pragma once

#include "platform/core/random_source.hpp"
#include "server/art/canvas.hpp"
#include "server/art/collection_looks.hpp"

namespace zelvane::art {

// Paints `motif` over the whole of `area`. The random source places and sizes its parts, so
// that each card of a collection gets its own picture in the collection's manner.
void draw_motif(Canvas& canvas, Motif motif, const Palette& palette, Rect area,
                RandomSource& random);

} // namespace zelvane::art
