#pragma once

#include "server/http/answer_stream.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zelvane::server {

// One listener of a topic: the messages published to it, written to its connection as
// Server-Sent Events. Messages arrive on any thread; the stream is read on its connection's
// strand, which `executor` must be.
class TopicSubscription final : public AnswerStream {
public:
  // A reader that falls this far behind is ended rather than held in memory; it subscribes
  // again and goes on from the messages after.
  static constexpr std::size_t k_most_pending = 64;

  // With no message for `keep_alive`, a comment line goes out, so that a peer that has gone is
  // noticed at the write and a proxy between does not close a quiet stream.
  TopicSubscription(const boost::asio::any_io_executor& executor,
                    std::chrono::steady_clock::duration keep_alive);

  // Any thread.
  void deliver(const std::string& event);
  void close();

  boost::asio::awaitable<std::optional<std::string>> next() override;

private:
  void wake();

  std::mutex m_mutex;
  std::deque<std::string> m_pending;
  bool m_closed = false;
  boost::asio::steady_timer m_wake;
  std::chrono::steady_clock::duration m_keep_alive;
};

// The topics: who listens to which, and publishing to them. A subscription stays only as long
// as its connection holds it, and at most `most` are held at once, so that streams, which
// hold their connections for hours, never take every connection of the server.
class TopicHub {
public:
  explicit TopicHub(std::size_t most, std::chrono::steady_clock::duration keep_alive)
      : m_most(most), m_keep_alive(keep_alive) {}

  // Null when `most` subscriptions are held already.
  std::shared_ptr<TopicSubscription> subscribe(const std::string& topic,
                                               const boost::asio::any_io_executor& executor);
  // Returns how many subscriptions received the message.
  std::size_t publish(const std::string& topic, const std::string& message);

private:
  // Under m_mutex: forgets the subscriptions whose connections have gone; how many remain.
  std::size_t forget_ended();

  std::size_t m_most;
  std::chrono::steady_clock::duration m_keep_alive;
  std::mutex m_mutex;
  std::map<std::string, std::vector<std::weak_ptr<TopicSubscription>>, std::less<>> m_topics;
};

// One message as an event of the stream: each of its lines a "data:" field, so that a
// message of several lines arrives whole. `type` names the event; empty is a plain message.
std::string event_of(const std::string& message, const std::string& type = "");

} // namespace zelvane::server
