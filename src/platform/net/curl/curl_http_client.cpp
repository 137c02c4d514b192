/*
 * Turns each request into a CurlTransfer and hands it to one worker thread, giving the caller a
 * Completion at once. A submitted transfer waits in a list under the mutex until the loop moves it
 * to the running map, keyed by its easy handle; when libcurl reports it done, it is taken out and
 * told to deliver its result. While the loop runs, other threads only call curl_multi_wakeup on
 * the multi handle. Closing the client stops the loop, which then fails whatever is still waiting
 * or running.
 */
#include "platform/net/curl/curl_http_client.hpp"

#include "platform/net/curl/curl_global.hpp"
#include "platform/net/curl/curl_transfer.hpp"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace zelvane {

// The thread that runs the transfers. Requests reach it through `m_arriving`; it wakes for
// them, for network activity, and at least once a second for libcurl's timers.
class CurlHttpClient::Worker {
public:
  Worker() : m_multi(curl_multi_init()) {
    if (m_multi == nullptr) {
      throw std::runtime_error("libcurl could not start its transfer loop");
    }
    // Started last, since run() uses the multi handle at once; m_thread is also the last member,
    // so the others are already constructed.
    m_thread = std::thread([this] { run(); });
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;
  Worker(Worker&&) = delete;
  Worker& operator=(Worker&&) = delete;
  ~Worker() {
    {
      const std::lock_guard lock(m_mutex);
      m_stopping = true;
    }
    // Cuts short a poll that could otherwise hold up the join for a second. The flag is set before
    // it, so the woken loop sees it.
    curl_multi_wakeup(m_multi);
    m_thread.join();
    curl_multi_cleanup(m_multi);
  }

  void submit(std::unique_ptr<CurlTransfer> transfer) {
    {
      const std::lock_guard lock(m_mutex);
      m_arriving.push_back(std::move(transfer));
    }
    curl_multi_wakeup(m_multi);
  }

private:
  static constexpr int k_longest_sleep_ms = 1000;

  void run() {
    while (true) {
      std::vector<std::unique_ptr<CurlTransfer>> arrived;
      {
        const std::lock_guard lock(m_mutex);
        if (m_stopping) {
          break;
        }
        // Swapping empties the shared list under the lock, so the libcurl calls below run without
        // it and submit is not held up by them.
        arrived.swap(m_arriving);
      }
      for (auto& transfer : arrived) {
        start(std::move(transfer));
      }
      int running = 0;
      curl_multi_perform(m_multi, &running);
      collect_finished();
      // A wakeup sent while the loop is busy elsewhere makes the next poll return at once, so a
      // transfer submitted just after the swap does not wait out the sleep.
      curl_multi_poll(m_multi, nullptr, 0, k_longest_sleep_ms, nullptr);
    }
    abandon_all();
  }

  void start(std::unique_ptr<CurlTransfer> transfer) {
    if (transfer->refusal()) {
      transfer->fail(*transfer->refusal());
      return;
    }
    if (curl_multi_add_handle(m_multi, transfer->handle()) != CURLM_OK) {
      transfer->fail("libcurl could not take the request");
      return;
    }
    // std::move is only a cast here, so handle() still reads a full pointer whichever argument is
    // evaluated first.
    m_running.emplace(transfer->handle(), std::move(transfer));
  }

  void collect_finished() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
      if (message->msg != CURLMSG_DONE) {
        continue;
      }
      // The message lives only until the handle leaves the loop.
      CURL* handle = message->easy_handle;
      // libcurl's message type keeps the result in a union.
      const CURLcode result =
          message->data.result; // NOLINT(cppcoreguidelines-pro-type-union-access)
      const auto found = m_running.find(handle);
      if (found == m_running.end()) {
        continue;
      }
      // Held locally so that the easy handle outlives its removal from the multi handle; the
      // transfer is destroyed at the end of this pass.
      auto transfer = std::move(found->second);
      m_running.erase(found);
      curl_multi_remove_handle(m_multi, handle);
      transfer->finish(result);
    }
  }

  // Every waiting task still gets its answer, so none waits for a client that is gone.
  void abandon_all() {
    for (auto& [handle, transfer] : m_running) {
      curl_multi_remove_handle(m_multi, handle);
      transfer->fail("the HTTP client was closed");
    }
    m_running.clear();
    const std::lock_guard lock(m_mutex);
    // These arrived after the last swap and were never added to the multi handle, so there is
    // nothing to remove.
    for (auto& transfer : m_arriving) {
      transfer->fail("the HTTP client was closed");
    }
    m_arriving.clear();
  }

  CURLM* m_multi;
  std::mutex m_mutex;
  std::vector<std::unique_ptr<CurlTransfer>> m_arriving;
  bool m_stopping = false;
  std::map<CURL*, std::unique_ptr<CurlTransfer>> m_running;
  std::thread m_thread;
};

CurlHttpClient::CurlHttpClient(MainThreadQueue& main_thread, HttpLimits limits)
    : m_main_thread(main_thread), m_limits(limits) {
  initialise_curl_once();
  m_worker = std::make_unique<Worker>();
}

CurlHttpClient::~CurlHttpClient() = default;

Completion<HttpResponse> CurlHttpClient::get(std::string url) {
  Completion<HttpResponse> result;
  m_worker->submit(
      std::make_unique<CurlTransfer>(HttpRequest{HttpRequest::Method::get, std::move(url), {}, {}},
                                     m_limits, m_main_thread.begin_work(), result));
  return result;
}

Completion<HttpResponse> CurlHttpClient::post_json(std::string url, std::string body,
                                                   std::vector<HttpHeader> headers) {
  Completion<HttpResponse> result;
  m_worker->submit(std::make_unique<CurlTransfer>(
      HttpRequest{HttpRequest::Method::post, std::move(url), std::move(body), std::move(headers)},
      m_limits, m_main_thread.begin_work(), result));
  return result;
}

} // namespace zelvane
