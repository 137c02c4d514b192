#pragma once

#include "platform/sdl/base/png_codec.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

namespace zelvane::catalogue {

// The pictures of the pack list's records, kept as PNG files in the data folder and named by
// record id ("001", "001-0", "901-").
class PackImageCache {
public:
  explicit PackImageCache(std::filesystem::path data_folder);

  // The cache file of `id`, or nothing when `id` is not a plain name: ids come from the
  // backend and must never reach outside the data folder or over the game's own files.
  std::optional<std::filesystem::path> file_of(std::string_view id) const;

  bool contains(std::string_view id) const;
  // Writes the picture as PNG under `id`, replacing any earlier file; false (with an error in
  // the log) when it could not be written.
  bool save(std::string_view id, const Picture& picture) const;
  // The picture saved under `id`, or nothing when there is no file or it is not a PNG.
  std::optional<Picture> load(std::string_view id) const;

private:
  std::filesystem::path m_folder;
};

} // namespace zelvane::catalogue
