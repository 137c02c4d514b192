/*
 * Finds a key's written name by scanning a constant table and returns its enum value; the match is
 * exact and case-sensitive, so "Enter" gives nothing.
 */
#include "platform/engine/key.hpp"

#include <array>
#include <utility>

namespace zelvane {

std::optional<Key> key_named(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Key>, 7> k_names{{
      {"enter", Key::enter},
      {"space", Key::space},
      {"escape", Key::escape},
      {"left", Key::left},
      {"right", Key::right},
      {"up", Key::up},
      {"down", Key::down},
  }};
  for (const auto& [key_name, key] : k_names) {
    if (key_name == name) {
      return key;
    }
  }
  return std::nullopt;
}

} // namespace zelvane
