#pragma once

#include <filesystem>
#include <optional>
#include <span>

namespace zelvane::art {

// The font the pictures are lettered with: the first of `preferred` that exists, else the
// first bold sans font found under `search_roots`, else any TrueType font there (in name
// order, so that a machine always picks the same one).
std::optional<std::filesystem::path>
find_font_file(std::span<const std::filesystem::path> preferred,
               std::span<const std::filesystem::path> search_roots);

// The same search over the usual places of the system's fonts.
std::optional<std::filesystem::path> find_system_font();

} // namespace zelvane::art
