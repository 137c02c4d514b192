#pragma once

#include "assets/generator/sound.hpp"

namespace zelvane::assets {

// Eight bars in C major at 140 beats a minute, stereo: drums, bass, a plucked arpeggio, a pad
// and a bell melody over IV V iii vi IV V I I. Every tail that runs past the end is wrapped
// to the start, so the loop repeats without a seam.
Sound music_loop();

} // namespace zelvane::assets
