/*
 * Maps a collection id to its palette and motif with a linear search through a fixed table,
 * falling back to the last row when no id matches.
 */
#include "server/art/collection_looks.hpp"

#include <array>
#include <utility>

namespace zelvane::art {
namespace {

// Each palette lists deep, mid, light and accent in that order. The size must equal the number of
// rows: too many fail to compile, while too few leave blank entries at the end, and the fallback
// would then be a black palette.
constexpr std::array<std::pair<std::string_view, CollectionLook>, 13> k_looks{{
    {"001", {{hex(0x1B1F4A), hex(0xC8507A), hex(0xFFC46B), hex(0xFF7A3D)}, Motif::rising_sun}},
    {"002", {{hex(0x062B3A), hex(0x0F8F9E), hex(0x8FF5EA), hex(0xE04FD6)}, Motif::flux_waves}},
    {"003", {{hex(0x25103D), hex(0x5B2A86), hex(0xF2D16B), hex(0xE8435A)}, Motif::crown_lattice}},
    {"004", {{hex(0x13221C), hex(0x4C6B5C), hex(0x9FE3B5), hex(0xE9F5D0)}, Motif::stone_gate}},
    {"005", {{hex(0x070B24), hex(0x1C2F6B), hex(0xCFE0FF), hex(0xFFD86B)}, Motif::star_reach}},
    {"006", {{hex(0x2A1A0C), hex(0x7A4A1E), hex(0xF0B45A), hex(0x8FC25A)}, Motif::origin_rings}},
    {"007", {{hex(0x0D1A14), hex(0x2F4A33), hex(0xA7D98B), hex(0xB58CFF)}, Motif::mire_reeds}},
    {"00901", {{hex(0x1E0A1C), hex(0x8A2C6E), hex(0xFFB3DE), hex(0xFFE38A)}, Motif::mythic_sigil}},
    {"00902", {{hex(0x071A2A), hex(0x1F6F9A), hex(0xC9F3FF), hex(0xFFF07A)}, Motif::mythic_sigil}},
    {"00903", {{hex(0x220805), hex(0x9C2A12), hex(0xFFC08A), hex(0xFFE066)}, Motif::mythic_sigil}},
    {"00904", {{hex(0x061C10), hex(0x1D7A45), hex(0xB8FFD2), hex(0xF5FF8A)}, Motif::mythic_sigil}},
    {"00905", {{hex(0x14082A), hex(0x5A2A9C), hex(0xE2C9FF), hex(0xFFD36B)}, Motif::mythic_sigil}},
    {"999", {{hex(0x1A1A2E), hex(0x3D3D6B), hex(0xFFF3C4), hex(0xFF9F43)}, Motif::daily_medley}},
}};

} // namespace

CollectionLook look_of(std::string_view collection_id) {
  for (const auto& [id, look] : k_looks) {
    if (id == collection_id) {
      return look;
    }
  }
  // The fallback is found by position, not by id, so "999" has to stay the last row.
  return k_looks.back().second;
}

} // namespace zelvane::art
