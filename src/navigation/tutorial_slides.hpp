#pragma once

#include <string>
#include <vector>

namespace zelvane {

// The slide texts of the first-visit tutorials, in order, by sequence code: 21 main page,
// 3 inventory, 4 leaderboard, 22 upgrade page, 23 specials tab. Empty for any other code.
const std::vector<std::string>& tutorial_slides(int code);

} // namespace zelvane
