#pragma once

#include "platform/tasks/completion.hpp"
#include "platform/tasks/main_thread_queue.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zelvane {

struct HttpHeader {
  std::string name;
  std::string value;
};

// What a request ended in. A request that reached the server carries its status and body, an
// error status included; one that never got an answer (no backend, refused connection, timeout,
// a broken address) is a network error with a message and no status.
struct HttpResponse {
  enum class Outcome { answered, network_error };

  Outcome outcome = Outcome::answered;
  int status = 0;
  // The answer's bytes: a text, or a picture's file.
  std::string body;
  // Why there is no answer; empty when there is one.
  std::string error;

  static HttpResponse failure(std::string message);

  bool network_error() const { return outcome == Outcome::network_error; }
  bool error_status() const {
    return outcome == Outcome::answered && (status < 200 || status > 299);
  }
  // A network error or an error status: what the game treats as a failed request.
  bool failed() const { return network_error() || error_status(); }
  // The text the game logs for a failed request ("HTTP 404" or the network error); empty for a
  // successful one. It never holds the address.
  std::string error_text() const;
};

// The game's HTTP client. Requests start on the main thread and their responses arrive on the
// main thread, between frames, through the engine's MainThreadQueue; each request counts as in
// flight there until its response is delivered, which is what the automation's `settle` waits
// for. The completions are never failed: every outcome is an HttpResponse.
class HttpClient {
public:
  HttpClient() = default;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  HttpClient(HttpClient&&) = delete;
  HttpClient& operator=(HttpClient&&) = delete;
  virtual ~HttpClient() = default;

  virtual Completion<HttpResponse> get(std::string url) = 0;
  // POSTs `body` as it is, with the type application/json unless `headers` name another.
  virtual Completion<HttpResponse> post_json(std::string url, std::string body,
                                             std::vector<HttpHeader> headers) = 0;
};

// The client of `--server none` (offline play): every request fails as a network error.
class NoBackendHttpClient final : public HttpClient {
public:
  explicit NoBackendHttpClient(MainThreadQueue& main_thread) : m_main_thread(main_thread) {}

  Completion<HttpResponse> get(std::string url) override;
  Completion<HttpResponse> post_json(std::string url, std::string body,
                                     std::vector<HttpHeader> headers) override;

  static constexpr std::string_view k_message = "no backend is set (offline play)";

private:
  Completion<HttpResponse> refuse(std::string_view url);
  MainThreadQueue& m_main_thread;
};

// An address as it may appear in the log: scheme, host (and port) and path, without user
// information, query or fragment, since those may hold tokens or passwords.
std::string address_for_log(std::string_view url);

} // namespace zelvane
