#pragma once

#include "state/settings.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelvane {

// The settings of one run: settings.json (when it exists), then `--server`. A base address
// without a trailing "/" gets one. Throws std::runtime_error naming the file and the value
// when the file is not valid.
//   --server URL   web URL/vrell/, cloud URL/, card pictures URL/vrell/cards/
//   --server none  no backend
//   neither        the addresses of settings.json, or the embedded backend without them
Settings load_settings(const std::filesystem::path& file, const std::optional<std::string>& server);

// Reads settings from the text of a settings.json.
Settings parse_settings(std::string_view text, std::string_view file_name);

// Applies `--server URL|none` over the settings read.
void apply_server_flag(Settings& settings, std::string_view server);

} // namespace zelvane
