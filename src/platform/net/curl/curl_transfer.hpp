#pragma once

#include "platform/net/curl/curl_http_client.hpp"
#include "platform/net/http_client.hpp"
#include "platform/tasks/main_thread_queue.hpp"

#include <curl/curl.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zelvane {

struct HttpRequest {
  enum class Method { get, post };
  Method method = Method::get;
  std::string url;
  std::string body;
  std::vector<HttpHeader> headers;
};

// One request on its way: the libcurl handle, the answer as it arrives, and the ticket and
// completion its response is delivered through. Made on the main thread, run by the worker.
class CurlTransfer {
public:
  CurlTransfer(HttpRequest request, const HttpLimits& limits, MainThreadQueue::Ticket ticket,
               Completion<HttpResponse> completion);
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;
  CurlTransfer(CurlTransfer&&) = delete;
  CurlTransfer& operator=(CurlTransfer&&) = delete;
  ~CurlTransfer();

  CURL* handle() const { return m_handle; }
  // Why the request cannot be sent at all (a header that would break the request apart).
  const std::optional<std::string>& refusal() const { return m_refusal; }

  // Delivers what the finished transfer got.
  void finish(CURLcode result);
  // Delivers a network error without an answer.
  void fail(std::string message);

private:
  static std::size_t receive(char* bytes, std::size_t size, std::size_t count, void* self);
  void set_up(const HttpLimits& limits);
  void add_headers();
  void deliver(HttpResponse response);

  HttpRequest m_request;
  std::size_t m_max_answer_bytes;
  MainThreadQueue::Ticket m_ticket;
  Completion<HttpResponse> m_completion;
  CURL* m_handle = nullptr;
  curl_slist* m_headers = nullptr;
  std::string m_answer;
  bool m_answer_too_large = false;
  std::array<char, CURL_ERROR_SIZE> m_error{};
  std::optional<std::string> m_refusal;
};

} // namespace zelvane
