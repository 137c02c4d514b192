#pragma once

#include "platform/net/http_client.hpp"
#include "platform/tasks/completion.hpp"

#include <string>
#include <vector>

namespace zelvane::backend::testing {

// Keeps every request until the test answers it, so that each test decides what the backend
// says and when.
class HeldHttpClient final : public HttpClient {
public:
  struct Request {
    std::string method;
    std::string url;
    std::string body;
    Completion<HttpResponse> answer;
  };

  Completion<HttpResponse> get(std::string url) override {
    m_requests.push_back({"GET", std::move(url), {}, {}});
    return m_requests.back().answer;
  }
  Completion<HttpResponse> post_json(std::string url, std::string body,
                                     std::vector<HttpHeader> /*headers*/) override {
    m_requests.push_back({"POST", std::move(url), std::move(body), {}});
    return m_requests.back().answer;
  }

  // Every request sent so far, answered or not.
  const std::vector<Request>& requests() const { return m_requests; }
  const Request& last() const { return m_requests.back(); }

  static HttpResponse answer_of(int status, std::string body) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
  }
  // Answers the request at `index` (in the order sent).
  void answer(std::size_t index, int status, std::string body) {
    m_requests.at(index).answer.complete(answer_of(status, std::move(body)));
  }
  void answer_last(int status, std::string body) {
    answer(m_requests.size() - 1, status, std::move(body));
  }
  void fail_last(std::string message) {
    m_requests.back().answer.complete(HttpResponse::failure(std::move(message)));
  }

private:
  std::vector<Request> m_requests;
};

} // namespace zelvane::backend::testing
