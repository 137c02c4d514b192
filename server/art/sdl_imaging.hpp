#pragma once

namespace zelvane::art {

// Starts what drawing and encoding pictures with SDL needs, once per process; safe to call
// from any thread, as often as wanted.
void start_sdl_imaging();

} // namespace zelvane::art
