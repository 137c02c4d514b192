/*
 * Serves one connection at a time over a real loopback socket on its own thread, so that a client
 * meets true network delays. The constructor binds and listens before the thread starts, so base()
 * can be used as soon as the object exists. The pause between request and answer is a wait on a
 * condition variable, which lets the destructor cut it short through m_stopping, the flag both
 * threads reach under m_mutex.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace zelvane::backend::testing {

// A loopback HTTP server that answers every request with `body`, after `delay`, or never
// (no delay given): the backend as seen from a slow or stuck network.
class LateServer {
public:
  LateServer(std::optional<std::chrono::milliseconds> delay, std::string body)
      : m_delay(delay), m_body(std::move(body)), m_listener(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_listener < 0 || ::bind(m_listener, as_address(address), length) != 0 ||
        ::listen(m_listener, 8) != 0 ||
        ::getsockname(m_listener, as_address(address), &length) != 0) {
      throw std::runtime_error("the test server cannot listen");
    }
    // The address was bound with port 0, so the system chose a free port; getsockname() has
    // written it back in network byte order.
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
  }
  LateServer(const LateServer&) = delete;
  LateServer& operator=(const LateServer&) = delete;
  LateServer(LateServer&&) = delete;
  LateServer& operator=(LateServer&&) = delete;
  ~LateServer() {
    {
      const std::scoped_lock lock(m_mutex);
      m_stopping = true;
    }
    // The notification ends a pause in serve(), and the shutdown is for a thread blocked in
    // accept(). The listener is closed only after the join, so the thread cannot call accept() on
    // a closed descriptor.
    m_wake.notify_all();
    ::shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    ::close(m_listener);
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
  static sockaddr* as_address(sockaddr_in& address) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the sockets interface
    return reinterpret_cast<sockaddr*>(&address);
  }

  void serve() {
    while (true) {
      const int connection = ::accept(m_listener, nullptr, nullptr);
      if (connection < 0) {
        return;
      }
      std::string request;
      std::array<char, 1024> chunk{};
      // Reads up to the blank line that ends the headers. A request body is not waited for.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const auto got = ::recv(connection, chunk.data(), chunk.size(), 0);
        if (got <= 0) {
          break;
        }
        request.append(chunk.data(), static_cast<std::size_t>(got));
      }
      std::unique_lock lock(m_mutex);
      // True means the server is stopping: wait_for() returns the predicate, which is false when
      // the delay runs out first. Without a delay only stopping ends the wait, so the comma
      // expression yields true and no answer is sent.
      const bool stopped = m_delay ? m_wake.wait_for(lock, *m_delay, [&] { return m_stopping; })
                                   : (m_wake.wait(lock, [&] { return m_stopping; }), true);
      lock.unlock();
      if (!stopped) {
        const auto answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_body.size()) +
                            "\r\nConnection: close\r\n\r\n" + m_body;
        ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
      }
      ::close(connection);
      if (stopped) {
        return;
      }
    }
  }

  std::optional<std::chrono::milliseconds> m_delay;
  std::string m_body;
  int m_listener = -1;
  std::uint16_t m_port = 0;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stopping = false;
  std::thread m_thread;
};

} // namespace zelvane::backend::testing
