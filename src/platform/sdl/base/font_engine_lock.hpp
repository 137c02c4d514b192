#pragma once

#include <mutex>

namespace zelvane {

// The TrueType font library keeps one engine for the whole process, and starting it, stopping
// it, opening and closing fonts must not happen on two threads at once. The game's renderer
// and the embedded backend's picture painter both take this lock for those calls.
std::mutex& font_engine_mutex();

} // namespace zelvane
