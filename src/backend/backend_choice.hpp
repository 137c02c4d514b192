#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelvane {
struct Settings;
}

// The backend the player chooses on the connection screen, kept in settings.json as
// `--server URL` would set it.
namespace zelvane::backend {

// How the connection screen names the backend in use.
std::string backend_in_use(const Settings& settings);

// The base address typed by the player, without blanks around it and with one trailing "/",
// or nothing when it is not an http:// or https:// address with a host.
std::optional<std::string> typed_base_address(std::string_view typed);

// Writes the three addresses of `base` into the settings file, keeping its other settings;
// with no base, removes them, which brings back the built-in backend. False when the file
// holds something other than a JSON object (it is left as it is) or cannot be written.
bool save_backend_choice(const std::filesystem::path& settings_file,
                         const std::optional<std::string>& base);

} // namespace zelvane::backend
