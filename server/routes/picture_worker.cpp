/*
 * Runs each job on a pool of one thread while the requesting coroutine waits without blocking its
 * own thread. answer() needs the pool, so it must not be called after stop(), which may itself be
 * called repeatedly.
 */
#include "server/routes/picture_worker.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace zelvane::server {

namespace asio = boost::asio;

PictureWorker::PictureWorker() : m_pool(std::make_unique<asio::thread_pool>(1)) {}

PictureWorker::~PictureWorker() { stop(); }

void PictureWorker::stop() {
  if (!m_pool) {
    return;
  }
  m_pool->stop();
  m_pool->join();
  m_pool.reset();
}

asio::awaitable<Answer> PictureWorker::answer(std::function<Answer()> make) {
  auto work = [make = std::move(make)]() -> asio::awaitable<Answer> { co_return make(); };
  Answer made = co_await asio::co_spawn(*m_pool, std::move(work), asio::use_awaitable);
  co_return made;
}

} // namespace zelvane::server
