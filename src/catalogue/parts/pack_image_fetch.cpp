/*
 * Downloads one record's picture into the cache when no readable copy is there. The id is checked
 * before the download, since save would refuse a bad one anyway. A failed download or save ends
 * the task early without touching the status text.
 */
#include "catalogue/parts/pack_image_fetch.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/element.hpp"

#include <exception>
#include <optional>

namespace zelvane::catalogue {

Task<> fetch_if_missing(const PackImageCache& cache, PackPictureDownloader& downloader,
                        std::string id, std::string url, Element* status) {
  if (!cache.file_of(id)) {
    log().error("Pack image id '" + id + "' is not a plain file name; not downloaded");
    co_return;
  }
  // load is used rather than contains, so a file that exists but does not decode is downloaded
  // again.
  if (cache.load(id)) {
    log().debug(id + " is already in storage. No need to download.");
    co_return;
  }
  std::optional<Picture> picture;
  try {
    // The callback's error arrives here as an exception; past this block the picture is set.
    picture = co_await from_callback<Picture>(
        [&](Callback<Picture> done) { downloader.download_picture(url, std::move(done)); });
  } catch (const std::exception& failure) {
    log().error(std::string("Failed to download image: ") + failure.what());
    co_return;
  }
  if (!cache.save(id, *picture)) {
    co_return;
  }
  if (status != nullptr) {
    status->set_text("Downloading Images (" + id + ")");
  }
  log().debug(id + " is now safe in the storage!");
}

} // namespace zelvane::catalogue
