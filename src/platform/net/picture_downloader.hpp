#pragma once

#include "platform/tasks/task.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zelvane {

class Element;
class HttpClient;

// The picture downloader's folder inside the data folder.
inline constexpr std::string_view k_picture_cache_folder = "picture-cache";

struct PictureDone {
  enum class Outcome { downloaded, from_cache, failed };
  Outcome outcome = Outcome::failed;
  // Why the download failed; empty otherwise. Never holds the address.
  std::string error;

  bool failed() const { return outcome == Outcome::failed; }
};

struct PictureCallbacks {
  // Runs on the main thread as the download starts, before its picture is there.
  std::function<void()> on_start;
  // Runs on the main thread, between frames, once the element shows the picture or the error
  // picture. It runs after a failure too, with `failed()` set, so that chains of downloads
  // that go on from it do not stall on one missing picture.
  std::function<void(const PictureDone&)> on_done;
};

// Downloads pictures into an on-device cache, one file per address, and shows them on
// elements. An element shows a downloaded picture by its address; the renderer finds the file
// with `cached_file`.
class PictureDownloader {
public:
  PictureDownloader(HttpClient& http, std::filesystem::path cache_folder);

  // The picture at `address` for `target`: from the cache when it is there, else downloaded
  // into it. Then `target` shows the address, or `error_picture` on failure (left as it was when
  // that is empty). Even a picture from the cache arrives between frames, as in-flight work, so
  // the order of callbacks does not depend on the cache. The task must be owned by the
  // controller or screen that owns `target` (Controller::start_task), so that leaving the
  // screen cancels it before the element goes; a cancelled download touches nothing.
  Task<> download(std::string address, Element& target, PictureCallbacks callbacks = {},
                  std::string error_picture = {});

  // The cache file holding the picture of `address`, when there is one.
  std::optional<std::filesystem::path> cached_file(std::string_view address) const;
  // Empties the cache; later downloads fetch their pictures again.
  void clear_cache() const;

private:
  Task<PictureDone> fetch(std::string address);
  std::filesystem::path file_of(std::string_view address) const;

  HttpClient& m_http;
  std::filesystem::path m_folder;
};

} // namespace zelvane
