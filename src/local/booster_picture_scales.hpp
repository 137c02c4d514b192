#pragma once

#include "platform/engine/geometry.hpp"

#include <optional>
#include <string_view>

namespace zelvane::local {

// The scale of both pack pictures of Lbooster for an opened id, fitted to the shape of that
// pack's pictures; nullopt leaves them as laid out ("003", and any id the table does not have).
std::optional<Vec3> booster_picture_scale(std::string_view coll);

} // namespace zelvane::local
