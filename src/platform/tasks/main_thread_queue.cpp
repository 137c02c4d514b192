/*
 * Passes callbacks from any thread to the one that calls deliver, and counts the work still
 * expected to produce one. begin_work raises the count and hands out a ticket; that ticket's post,
 * its destruction or an assignment over it lowers the count once and wakes the waiters. The list
 * and the count sit in one shared block, and a single mutex guards both.
 */
#include "platform/tasks/main_thread_queue.hpp"

#include "platform/core/log.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace zelvane {

// Owned jointly by the queue and its live tickets, so a ticket that ends after the queue is
// destroyed still finds a valid mutex.
struct MainThreadQueue::Shared {
  mutable std::mutex mutex;
  mutable std::condition_variable arrived;
  std::deque<std::function<void()>> deliveries;
  std::size_t in_flight = 0;
};

MainThreadQueue::Ticket::Ticket(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

MainThreadQueue::Ticket::Ticket(Ticket&& other) noexcept
    : m_shared(std::exchange(other.m_shared, nullptr)) {}

MainThreadQueue::Ticket& MainThreadQueue::Ticket::operator=(Ticket&& other) noexcept {
  if (this != &other) {
    release();
    m_shared = std::exchange(other.m_shared, nullptr);
  }
  return *this;
}

MainThreadQueue::Ticket::~Ticket() { release(); }

void MainThreadQueue::Ticket::post(std::function<void()> delivery) {
  if (!m_shared) {
    return;
  }
  {
    const std::lock_guard lock(m_shared->mutex);
    // Both changes share one lock: the count goes from 1 to 0 as the list goes from 0 to 1, and
    // idle never sees two zeros in between.
    m_shared->deliveries.push_back(std::move(delivery));
    --m_shared->in_flight;
  }
  m_shared->arrived.notify_all();
  // An emptied ticket keeps the destructor from lowering the unsigned count a second time.
  m_shared.reset();
}

void MainThreadQueue::Ticket::release() noexcept {
  if (!m_shared) {
    return;
  }
  {
    const std::lock_guard lock(m_shared->mutex);
    --m_shared->in_flight;
  }
  m_shared->arrived.notify_all();
  m_shared.reset();
}

MainThreadQueue::MainThreadQueue() : m_shared(std::make_shared<Shared>()) {}

MainThreadQueue::~MainThreadQueue() = default;

MainThreadQueue::Ticket MainThreadQueue::begin_work() {
  const std::lock_guard lock(m_shared->mutex);
  ++m_shared->in_flight;
  return Ticket(m_shared);
}

void MainThreadQueue::post(std::function<void()> delivery) {
  {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->deliveries.push_back(std::move(delivery));
  }
  m_shared->arrived.notify_all();
}

std::size_t MainThreadQueue::deliver() {
  std::deque<std::function<void()>> ready;
  {
    const std::lock_guard lock(m_shared->mutex);
    // Callbacks run without the mutex, so they can post again; what they post waits for the next
    // call.
    ready.swap(m_shared->deliveries);
  }
  for (auto& delivery : ready) {
    try {
      delivery();
    } catch (const std::exception& failure) {
      log().error(std::string("a delivery to the main thread failed: ") + failure.what());
    }
  }
  return ready.size();
}

bool MainThreadQueue::idle() const {
  const std::lock_guard lock(m_shared->mutex);
  return m_shared->in_flight == 0 && m_shared->deliveries.empty();
}

std::size_t MainThreadQueue::in_flight() const {
  const std::lock_guard lock(m_shared->mutex);
  return m_shared->in_flight;
}

bool MainThreadQueue::wait_for_delivery(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(m_shared->mutex);
  return m_shared->arrived.wait_for(
      lock, timeout, [this] { return !m_shared->deliveries.empty() || m_shared->in_flight == 0; });
}

} // namespace zelvane
