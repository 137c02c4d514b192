#include "app/asset_folders.hpp"

#include "platform/engine/engine.hpp"
#include "platform/net/picture_downloader.hpp"

#include <cstdlib>

namespace zelvane {

namespace {

const char* assets_override() { return std::getenv("ZELVANE_ASSETS_DIR"); }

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
  return {media_folder(),
          [&engine](std::string_view address) { return engine.pictures().cached_file(address); }};
}

} // namespace zelvane
