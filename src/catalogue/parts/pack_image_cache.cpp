/*
 * Stores pictures as PNG files in one folder and reads them back by record id. Each access goes
 * through file_of, which refuses an id that is not a plain name before any path is built. Failures
 * to encode, write or decode are logged and returned as false or nothing.
 */
#include "catalogue/parts/pack_image_cache.hpp"

#include "platform/core/log.hpp"
#include "platform/store/atomic_file.hpp"

#include <algorithm>
#include <string>

namespace zelvane::catalogue {

namespace {

// Record ids are digits, letters and "-" ("001-0", "901-", "news-2"). Allowing nothing else
// (no "/", no ".") keeps every cache file a plain name that no file of the game has.
bool is_plain_name(std::string_view id) {
  // The empty id needs its own test, because all_of is true for an empty range and the path would
  // then be the folder itself.
  return !id.empty() && std::ranges::all_of(id, [](char character) {
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'z') ||
           (character >= 'A' && character <= 'Z') || character == '-' || character == '_';
  });
}

} // namespace

PackImageCache::PackImageCache(std::filesystem::path data_folder)
    : m_folder(std::move(data_folder)) {}

std::optional<std::filesystem::path> PackImageCache::file_of(std::string_view id) const {
  if (!is_plain_name(id)) {
    return std::nullopt;
  }
  // Joining with an absolute path would discard the folder; the name check rules that out by
  // refusing "/".
  return m_folder / std::string(id);
}

bool PackImageCache::contains(std::string_view id) const {
  const auto file = file_of(id);
  std::error_code failure;
  // The overload with an error code reports a file system failure as false instead of throwing.
  return file && std::filesystem::is_regular_file(*file, failure);
}

bool PackImageCache::save(std::string_view id, const Picture& picture) const {
  const auto file = file_of(id);
  if (!file) {
    log().error("Pack image id '" + std::string(id) + "' is not a plain file name; not saved");
    return false;
  }
  // Encoding comes before the write, so a picture that cannot be encoded leaves an earlier file
  // under this id untouched.
  const auto png = encode_png(picture);
  if (!png) {
    log().error("Pack image " + std::string(id) + " could not be encoded as PNG");
    return false;
  }
  try {
    write_file_atomically(*file, *png);
  } catch (const std::exception& failure) {
    log().error("Pack image " + std::string(id) + " could not be saved: " + failure.what());
    return false;
  }
  return true;
}

std::optional<Picture> PackImageCache::load(std::string_view id) const {
  const auto file = file_of(id);
  const auto bytes = file && contains(id) ? read_file(*file) : std::nullopt;
  if (!bytes) {
    log().debug("not found an image in storage");
    return std::nullopt;
  }
  // A file that does not decode stays on disk; a later save under the same id replaces it.
  auto picture = decode_png(*bytes);
  if (!picture) {
    log().error("the image in storage under " + std::string(id) + " is not a readable PNG");
    return std::nullopt;
  }
  log().debug("found an image in storage");
  return picture;
}

} // namespace zelvane::catalogue
