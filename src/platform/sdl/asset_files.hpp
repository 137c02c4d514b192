#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zelvane::sdl {

// The file of an asset named as layouts name it ("boosters/003-0"), with `extension`, inside
// `folder`; nothing for a name that would leave the folder (absolute, "..", a backslash).
std::optional<std::filesystem::path> asset_file(const std::filesystem::path& folder,
                                                std::string_view name, std::string_view extension);

// Whether a picture name is an address of a downloaded picture rather than an asset's name.
bool is_address(std::string_view picture);

// The built-in plain white picture.
inline constexpr std::string_view k_white_picture = "white";
// The generated asset drawn for a picture that cannot be found.
inline constexpr std::string_view k_error_picture = "error";

// Where pictures and sounds come from.
struct AssetSources {
  // Generated pictures (NAME.png) and sounds (NAME.wav).
  std::filesystem::path folder;
  // The cache file of a downloaded picture's address, when it has been downloaded; the picture
  // downloader's cache lookup. Unset: downloaded pictures draw the error picture.
  std::function<std::optional<std::filesystem::path>(std::string_view address)> downloaded;
};

} // namespace zelvane::sdl
