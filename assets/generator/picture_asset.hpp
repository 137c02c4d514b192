#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelvane::assets {

// A picture of the game by the name the screens ask for ("boosters/003-0", "Empty"), and how
// to make its PNG bytes; nothing when it cannot be made.
struct PictureAsset {
  std::string name;
  std::function<std::optional<std::string>()> png;
};

} // namespace zelvane::assets
