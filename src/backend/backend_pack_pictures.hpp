#pragma once

#include "catalogue/parts/pack_image_fetch.hpp"
#include "platform/tasks/task_scope.hpp"

namespace zelvane {
class Engine;
}

namespace zelvane::backend {

// Pack pictures downloaded through the backend's request helper (so with its timeout) and read
// as PNG. Downloads still running end with their owner.
class BackendPackPictures final : public catalogue::PackPictureDownloader {
public:
  explicit BackendPackPictures(Engine& engine);

  void download_picture(const std::string& url, Callback<Picture> done) override;

private:
  Engine& m_engine;
  TaskScope m_downloads;
};

} // namespace zelvane::backend
