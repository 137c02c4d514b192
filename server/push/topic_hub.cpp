/*
 * Carries published messages to the listeners of a topic as Server-Sent Events. The hub keeps weak
 * references, formats a message once and queues the text on each live subscription; the
 * connection's coroutine takes it out through next(). Each subscription's mutex guards its queue
 * and closed flag, while its timer serves both as the wake signal and as the keep-alive clock.
 */
#include "server/push/topic_hub.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <utility>

namespace zelvane::server {

namespace asio = boost::asio;

TopicSubscription::TopicSubscription(const asio::any_io_executor& executor,
                                     std::chrono::steady_clock::duration keep_alive)
    : m_wake(executor), m_keep_alive(keep_alive) {}

void TopicSubscription::deliver(const std::string& event) {
  {
    const std::lock_guard lock(m_mutex);
    // With 64 events waiting, the next one is dropped and the stream is marked closed, rather than
    // leaving a gap in it.
    if (m_pending.size() >= k_most_pending) {
      m_closed = true;
    } else {
      m_pending.push_back(event);
    }
  }
  wake();
}

void TopicSubscription::close() {
  {
    const std::lock_guard lock(m_mutex);
    m_closed = true;
  }
  wake();
}

// The timer belongs to the connection's strand; cancelling it there ends the wait in next().
// A wake that comes before the wait starts is harmless: next() looks at the queue first.
void TopicSubscription::wake() {
  // The handler holds a shared pointer, so the timer outlives a connection that lets go before the
  // handler runs.
  asio::post(m_wake.get_executor(), [self = std::static_pointer_cast<TopicSubscription>(
                                         shared_from_this())] { self->m_wake.cancel(); });
}

asio::awaitable<std::optional<std::string>> TopicSubscription::next() {
  while (true) {
    {
      const std::lock_guard lock(m_mutex);
      // Closed is checked before the queue, so events still pending are not sent once the stream
      // has ended.
      if (m_closed) {
        co_return std::nullopt;
      }
      if (!m_pending.empty()) {
        auto event = std::move(m_pending.front());
        m_pending.pop_front();
        co_return event;
      }
    }
    // On the strand, a cancel posted after the queue check cannot run until this coroutine
    // suspends in the wait, so no wake falls between the two.
    m_wake.expires_after(m_keep_alive);
    boost::system::error_code error;
    co_await m_wake.async_wait(asio::redirect_error(asio::use_awaitable, error));
    // No error means the full keep-alive passed, and the comment line goes out; a cancelled wait
    // sets the error and loops back to the queue.
    if (!error) {
      co_return std::string(":\n\n");
    }
  }
}

std::size_t TopicHub::forget_ended() {
  std::size_t held = 0;
  for (auto topic = m_topics.begin(); topic != m_topics.end();) {
    std::erase_if(topic->second, [](const auto& listener) { return listener.expired(); });
    held += topic->second.size();
    // Erasing returns the following iterator, so the loop advances safely while topics without
    // listeners disappear.
    topic = topic->second.empty() ? m_topics.erase(topic) : std::next(topic);
  }
  return held;
}

std::shared_ptr<TopicSubscription> TopicHub::subscribe(const std::string& topic,
                                                       const asio::any_io_executor& executor) {
  const std::lock_guard lock(m_mutex);
  // Ended subscriptions are swept out first, so only live ones count towards the limit, which
  // spans all topics together.
  if (forget_ended() >= m_most) {
    return nullptr;
  }
  auto subscription = std::make_shared<TopicSubscription>(executor, m_keep_alive);
  m_topics[topic].push_back(subscription);
  return subscription;
}

std::size_t TopicHub::publish(const std::string& topic, const std::string& message) {
  // Strong references keep the receivers alive for delivery after the hub's lock is released.
  std::vector<std::shared_ptr<TopicSubscription>> receivers;
  {
    const std::lock_guard lock(m_mutex);
    const auto found = m_topics.find(topic);
    if (found == m_topics.end()) {
      return 0;
    }
    for (const auto& listener : found->second) {
      if (auto receiver = listener.lock()) {
        receivers.push_back(std::move(receiver));
      }
    }
  }
  // Outside the lock: the last hold on a subscription may go here, and with it its timer.
  const auto event = event_of(message);
  for (const auto& receiver : receivers) {
    receiver->deliver(event);
  }
  return receivers.size();
}

std::string event_of(const std::string& message, const std::string& type) {
  std::string event = type.empty() ? "" : "event: " + type + "\n";
  // A reader ends a line at CR, LF or CRLF alike: each of them starts a new data field.
  std::string line;
  for (std::size_t at = 0; at < message.size(); ++at) {
    const char letter = message[at];
    if (letter == '\r' || letter == '\n') {
      // CRLF is one line end: "a\r\nb" becomes "data: a\ndata: b\n\n", without an empty field
      // between.
      if (letter == '\r' && at + 1 < message.size() && message[at + 1] == '\n') {
        ++at;
      }
      event += "data: " + line + "\n";
      line.clear();
    } else {
      line += letter;
    }
  }
  // The last line is written even when empty, and the blank line after it ends the event.
  return event + "data: " + line + "\n\n";
}

} // namespace zelvane::server
