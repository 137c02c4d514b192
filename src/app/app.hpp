#pragma once

#include "app/game_additions.hpp"

#include <iosfwd>
#include <span>
#include <string_view>

namespace zelvane {

// The `zelvane` program: reads the flags and settings, opens the data folder's stores and runs
// the game, with what `additions` adds to it. Returns the exit status.
int run_zelvane(std::span<const std::string_view> arguments, std::istream& in, std::ostream& out,
                std::ostream& err, const GameAdditions& additions = {});

} // namespace zelvane
