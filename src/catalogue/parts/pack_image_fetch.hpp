#pragma once

#include "catalogue/parts/pack_image_cache.hpp"
#include "platform/sdl/base/png_codec.hpp"
#include "platform/tasks/completion.hpp"
#include "platform/tasks/task.hpp"

#include <string>

namespace zelvane {
class Element;
}

namespace zelvane::catalogue {

// Downloads a picture from an address. The game's HTTP client implements it; tests script it.
class PackPictureDownloader {
public:
  PackPictureDownloader() = default;
  PackPictureDownloader(const PackPictureDownloader&) = delete;
  PackPictureDownloader& operator=(const PackPictureDownloader&) = delete;
  PackPictureDownloader(PackPictureDownloader&&) = delete;
  PackPictureDownloader& operator=(PackPictureDownloader&&) = delete;
  virtual ~PackPictureDownloader() = default;

  // Answers `done` once, from any thread: with the picture, or `fail` with an error whose
  // message says what went wrong.
  virtual void download_picture(const std::string& url, Callback<Picture> done) = 0;
};

// Puts the picture of record `id` into the cache unless a readable one is there already, and
// then says so in `status` (when the screen has that element). The cache, the downloader and
// `status` must outlive the task.
Task<> fetch_if_missing(const PackImageCache& cache, PackPictureDownloader& downloader,
                        std::string id, std::string url, Element* status);

} // namespace zelvane::catalogue
