#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace zelvane {

// Carries results from other threads to the main thread, where the engine delivers them
// between frames. Work that runs elsewhere (a request, a download) holds a ticket for as long as
// it is in flight, so that the automation's `settle` knows when everything has answered.
class MainThreadQueue {
  struct Shared;

public:
  // Proof that one piece of work is in flight. Posting through it ends the work; dropping it
  // unposted ends it too, so that a lost callback never leaves the queue waiting forever.
  class Ticket {
  public:
    Ticket() = default;
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    Ticket(Ticket&& other) noexcept;
    Ticket& operator=(Ticket&& other) noexcept;
    ~Ticket();

    // Any thread. The delivery runs on the main thread before the next frame.
    void post(std::function<void()> delivery);
    bool valid() const { return m_shared != nullptr; }

  private:
    friend class MainThreadQueue;
    explicit Ticket(std::shared_ptr<Shared> shared);
    void release() noexcept;
    std::shared_ptr<Shared> m_shared;
  };

  MainThreadQueue();
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;
  MainThreadQueue(MainThreadQueue&&) = delete;
  MainThreadQueue& operator=(MainThreadQueue&&) = delete;
  ~MainThreadQueue();

  // Main thread: counts one piece of work in flight until its ticket posts or is dropped.
  Ticket begin_work();
  // Any thread: a delivery that belongs to no counted work.
  void post(std::function<void()> delivery);

  // Main thread: runs every delivery posted so far, in order. Returns how many ran.
  std::size_t deliver();
  // Work in flight plus deliveries not yet run.
  bool idle() const;
  std::size_t in_flight() const;
  // Blocks until a delivery is waiting, nothing is in flight any more, or the timeout passes;
  // false on the timeout.
  bool wait_for_delivery(std::chrono::milliseconds timeout) const;

private:
  std::shared_ptr<Shared> m_shared;
};

} // namespace zelvane
