#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvane {
class Element;
class Engine;
} // namespace zelvane

namespace zelvane::online {

// The address an element shows for the pack picture the boot kept under the record id `id`,
// or nothing when there is no such picture.
std::optional<std::string> cached_pack_picture(const Engine& engine, std::string_view id);

// Shows that picture on `target`; without one `target` stays as it was.
void show_pack_picture(const Engine& engine, Element& target, std::string_view id);

} // namespace zelvane::online
