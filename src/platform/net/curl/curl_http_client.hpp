#pragma once

#include "platform/net/http_client.hpp"
#include "platform/tasks/main_thread_queue.hpp"

#include <chrono>
#include <cstddef>
#include <memory>

namespace zelvane {

struct HttpLimits {
  // Time to reach the server.
  std::chrono::milliseconds connect_timeout{10000};
  // Time for the whole request, answer included.
  std::chrono::milliseconds timeout{30000};
  // Larger answers fail: the game's answers are short texts and card-sized pictures.
  std::size_t max_answer_bytes = std::size_t{32} * 1024 * 1024;
};

// The HTTP client over libcurl: one worker thread runs every transfer through the multi
// interface, and the responses go to the main thread through `main_thread`. Only http and
// https addresses are followed, redirects included. Destroying the client ends the requests
// still running with a network error.
class CurlHttpClient final : public HttpClient {
public:
  explicit CurlHttpClient(MainThreadQueue& main_thread, HttpLimits limits = {});
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;
  CurlHttpClient(CurlHttpClient&&) = delete;
  CurlHttpClient& operator=(CurlHttpClient&&) = delete;
  ~CurlHttpClient() override;

  Completion<HttpResponse> get(std::string url) override;
  Completion<HttpResponse> post_json(std::string url, std::string body,
                                     std::vector<HttpHeader> headers) override;

private:
  class Worker;
  MainThreadQueue& m_main_thread;
  HttpLimits m_limits;
  std::unique_ptr<Worker> m_worker;
};

} // namespace zelvane
