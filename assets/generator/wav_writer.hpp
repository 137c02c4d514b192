#pragma once

#include "assets/generator/sound.hpp"

#include <string>

namespace zelvane::assets {

// The sound as a WAV file: RIFF, 16-bit PCM at k_sample_rate. Samples beyond -1 and 1 are
// clipped rather than wrapped, so that a loud mix crackles instead of screeching.
std::string encode_wav(const Sound& sound);

} // namespace zelvane::assets
