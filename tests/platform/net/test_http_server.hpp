#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace zelvane::testing {

struct SeenRequest {
  std::string method;
  std::string target;
  std::string body;
  // Names in lower case.
  std::map<std::string, std::string> headers;

  std::string header(const std::string& lower_case_name) const;
};

struct CannedAnswer {
  unsigned status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// A small HTTP/1.1 server on a free loopback port, one connection at a time, each closed
// after its answer. The answerer's nullopt keeps the connection open and unanswered, for
// timeouts and requests still in flight.
class TestHttpServer {
public:
  using Answerer = std::function<std::optional<CannedAnswer>(const SeenRequest&)>;

  explicit TestHttpServer(Answerer answerer);
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;
  TestHttpServer(TestHttpServer&&) = delete;
  TestHttpServer& operator=(TestHttpServer&&) = delete;
  ~TestHttpServer();

  // "http://127.0.0.1:PORT" followed by `target`.
  std::string url(std::string_view target) const;
  std::vector<SeenRequest> requests() const;

private:
  struct Net;
  void serve();

  Answerer m_answerer;
  std::unique_ptr<Net> m_net;
  std::uint16_t m_port = 0;
  mutable std::mutex m_mutex;
  std::vector<SeenRequest> m_requests;
  bool m_stopping = false;
  std::thread m_thread;
};

// A loopback port nothing listens on (it was free a moment ago), for refused connections.
std::uint16_t unused_port();

} // namespace zelvane::testing
