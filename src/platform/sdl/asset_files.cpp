/*
 * Turns asset names into paths inside a folder, refusing names that could lead out of it, and
 * tells addresses from asset names.
 */
#include "platform/sdl/asset_files.hpp"

namespace zelvane::sdl {

std::optional<std::filesystem::path> asset_file(const std::filesystem::path& folder,
                                                std::string_view name, std::string_view extension) {
  if (name.empty() || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  const std::filesystem::path relative(name);
  // On Windows a name such as "C:x" has a root name without being absolute, so both are asked.
  if (relative.is_absolute() || relative.has_root_name()) {
    return std::nullopt;
  }
  for (const auto& part : relative) {
    if (part == ".." || part == ".") {
      return std::nullopt;
    }
  }
  auto file = folder / relative;
  // Appended, not replaced, so a dot in the name survives.
  file += extension;
  return file;
}

bool is_address(std::string_view picture) {
  return picture.starts_with("http://") || picture.starts_with("https://") ||
         picture.starts_with(k_file_address);
}

} // namespace zelvane::sdl
