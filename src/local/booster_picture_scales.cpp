/*
 * Looks up the picture scale of a pack by its exact id in a fixed table.
 */
#include "local/booster_picture_scales.hpp"

#include <array>
#include <utility>

namespace zelvane::local {

namespace {

// The array size must follow the rows: too small does not compile, too large adds entries with an
// empty id that an empty `coll` would match. Ids are unique, so the order of the rows does not
// matter.
constexpr std::array<std::pair<std::string_view, Vec3>, 12> k_scales{{
    {"001", {1.21F, 1.0F, 1.0F}},
    {"002", {0.69F, 1.0F, 1.0F}},
    {"004", {0.69F, 1.0F, 1.0F}},
    {"005", {0.69F, 1.0F, 1.0F}},
    {"006", {0.65F, 1.0F, 1.0F}},
    {"007", {0.65F, 1.0F, 1.0F}},
    {"999", {0.8F, 1.127273F, 1.0F}},
    {"901", {0.9F, 1.1F, 1.0F}},
    {"903", {0.9F, 1.1F, 1.0F}},
    {"902", {1.1F, 1.1F, 1.0F}},
    {"904", {0.8F, 1.1F, 1.0F}},
    {"905", {0.85F, 1.1F, 1.0F}},
}};

} // namespace

std::optional<Vec3> booster_picture_scale(std::string_view coll) {
  for (const auto& [id, scale] : k_scales) {
    if (id == coll) {
      return scale;
    }
  }
  return std::nullopt;
}

} // namespace zelvane::local
