/*
 * Picks the data folder from the flag and the environment values passed in, without reading the
 * environment or creating anything itself.
 */
#include "app/data_folder.hpp"

#include <stdexcept>
#include <string_view>

namespace zelvane {

std::filesystem::path choose_data_folder(const std::optional<std::string>& flag,
                                         const char* xdg_data_home, const char* home) {
  if (flag) {
    if (flag->empty()) {
      throw std::runtime_error("--data-dir needs a folder");
    }
    return *flag;
  }
  // Relative values of XDG_DATA_HOME are invalid and ignored.
  if (xdg_data_home != nullptr && std::filesystem::path(xdg_data_home).is_absolute()) {
    return std::filesystem::path(xdg_data_home) / "zelvane";
  }
  if (home != nullptr && !std::string_view(home).empty()) {
    return std::filesystem::path(home) / ".local" / "share" / "zelvane";
  }
  throw std::runtime_error("no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir");
}

} // namespace zelvane
