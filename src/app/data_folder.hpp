#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zelvane {

// The game's data folder: `--data-dir`, else $XDG_DATA_HOME/zelvane (when absolute), else
// $HOME/.local/share/zelvane. Throws std::runtime_error when none can be chosen.
std::filesystem::path choose_data_folder(const std::optional<std::string>& flag,
                                         const char* xdg_data_home, const char* home);

// The files the game keeps there.
inline constexpr const char* k_preferences_file = "preferences.json";
inline constexpr const char* k_credentials_file = "credentials.json";
inline constexpr const char* k_settings_file = "settings.json";

} // namespace zelvane
