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

// The start of the address of a picture file on the device ("file://" and its path), as the
// main page shows the pack pictures the boot keeps.
inline constexpr std::string_view k_file_address = "file://";

// Whether a picture name is an address of a downloaded picture or a file on the device rather
// than an asset's name.
bool is_address(std::string_view picture);

// The built-in plain white picture.
inline constexpr std::string_view k_white_picture = "white";
// The generated asset drawn for a picture that cannot be found.
inline constexpr std::string_view k_error_picture = "error";

// Where pictures and sounds come from.
struct AssetSources {
  // Generated pictures (NAME.png) and sounds (NAME.wav).
  std::filesystem::path folder;
  // The file of a picture's address: a downloaded one's cache file when it has been
  // downloaded, a file address's file when the game may show it. Unset: addresses draw the
  // error picture.
  std::function<std::optional<std::filesystem::path>(std::string_view address)> downloaded;
};

} // namespace zelvane::sdl
