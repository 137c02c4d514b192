#pragma once

#include "server/http/answer.hpp"
#include "server/http/awaitable.hpp"

#include <boost/asio/thread_pool.hpp>

#include <functional>
#include <memory>

namespace zelvane::server {

// Answers picture requests on a thread of its own, so that drawing a picture the first time
// (tens of milliseconds) never holds a request thread. The art library keeps every picture it
// has drawn, so each is drawn once; one thread bounds what drawing takes from the requests.
class PictureWorker {
public:
  PictureWorker();
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;
  PictureWorker(PictureWorker&&) = delete;
  PictureWorker& operator=(PictureWorker&&) = delete;
  ~PictureWorker();

  // The answer `make` gives, made on the worker's thread.
  boost::asio::awaitable<Answer> answer(std::function<Answer()> make);

  // Waits for the picture in progress and drops the queued ones.
  void stop();

private:
  // Emptied by stop(), while the io_context of the waiting requests still exists.
  std::unique_ptr<boost::asio::thread_pool> m_pool;
};

} // namespace zelvane::server
