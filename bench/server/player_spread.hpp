#pragma once

#include "platform/core/random_source.hpp"
#include "server/storage/account.hpp"

#include <string>

namespace zelvane::server::bench {

// The progress of one loaded player, drawn so that a filled database looks like a played one:
// most players low in level with a long tail, money spread over several orders of magnitude
// and growing with level, stars and special packs that the level could have paid for.
Account drawn_player(std::string name, bool guest, RandomSource& random);

} // namespace zelvane::server::bench
