#include "app/asset_folders.hpp"

#include "platform/engine/engine.hpp"
#include "platform/net/picture_downloader.hpp"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace zelvane {

namespace {

const char* assets_override() { return std::getenv("ZELVANE_ASSETS_DIR"); }

// Only the pack pictures the boot keeps, directly in the data folder, are shown by file
// address; an address elsewhere (one that came from a layout or the backend) shows nothing.
std::optional<std::filesystem::path> data_folder_picture(const std::filesystem::path& data_folder,
                                                         std::string_view address) {
  const std::filesystem::path file(address.substr(sdl::k_file_address.size()));
  const auto name = file.filename();
  if (name.empty() || name == "." || name == ".." ||
      (data_folder / name).lexically_normal() != file.lexically_normal()) {
    return std::nullopt;
  }
  return file;
}

} // namespace

std::filesystem::path assets_folder() {
  const char* assets = assets_override();
  return assets != nullptr ? assets : ZELVANE_DEFAULT_ASSETS_DIR;
}

std::filesystem::path layouts_folder() { return assets_folder() / "layouts"; }

std::filesystem::path media_folder() {
#ifdef ZELVANE_GENERATED_ASSETS_DIR
  if (assets_override() == nullptr) {
    return ZELVANE_GENERATED_ASSETS_DIR;
  }
#endif
  return assets_folder();
}

sdl::AssetSources media_sources(Engine& engine) {
  return {media_folder(), [&engine](std::string_view address) {
            if (address.starts_with(sdl::k_file_address)) {
              return data_folder_picture(engine.data_folder(), address);
            }
            return engine.pictures().cached_file(address);
          }};
}

} // namespace zelvane
