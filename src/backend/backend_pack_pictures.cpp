/*
 * Downloads each pack picture in a task of its own, which ends by handing the callback either the
 * decoded picture or an exception.
 */
#include "backend/backend_pack_pictures.hpp"

#include "backend/backend_request.hpp"
#include "platform/engine/engine.hpp"

#include <stdexcept>

namespace zelvane::backend {

namespace {

// Takes the address and the callback by value, so that they live in the coroutine's frame after
// the caller's own are gone; the engine is a reference and has to outlive the task.
Task<> download(Engine& engine, std::string url, Callback<Picture> done) {
  const auto answer = co_await get(engine, std::move(url));
  if (answer.failed()) {
    done.fail(std::make_exception_ptr(std::runtime_error(answer.error)));
    co_return;
  }
  auto picture = decode_png(answer.body);
  if (!picture) {
    done.fail(std::make_exception_ptr(std::runtime_error("the answer is not a PNG picture")));
    co_return;
  }
  done(std::move(*picture));
}

} // namespace

BackendPackPictures::BackendPackPictures(Engine& engine) : m_engine(engine) {
  m_downloads.bind(engine.scheduler(), "pack pictures");
}

void BackendPackPictures::download_picture(const std::string& url, Callback<Picture> done) {
  m_downloads.start(download(m_engine, url, std::move(done)));
}

} // namespace zelvane::backend
