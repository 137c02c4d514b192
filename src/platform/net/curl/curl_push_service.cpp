/*
 * Keeps one event stream open for each subscribed topic and passes its events to the main thread.
 * Each Stream has a thread that repeats attempt(), which holds one connection until it ends, with
 * a pause between tries. Received bytes go through the EventStreamReader to post_event, which
 * queues a closure for the main thread; the closure finds the service through a weak pointer and
 * does nothing once that has expired. To stop a stream, its destructor sets a flag under the
 * mutex, wakes the thread and joins it.
 */
#include "platform/net/curl/curl_push_service.hpp"

#include "platform/core/log.hpp"
#include "platform/net/curl/curl_global.hpp"
#include "platform/net/http_client.hpp"
#include "platform/push/event_stream.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

namespace zelvane {

namespace {

constexpr std::string_view k_topic_prefix = "/topics/";
constexpr long k_connect_timeout_ms = 10000;
// The backend writes to a quiet stream every 15 seconds; a stream silent for four times
// that is taken for lost.
constexpr long k_silent_seconds = 60;
constexpr int k_poll_ms = 1000;

// Both "/topics/news" and "news" add "topics/news" to the base. No slash is put in between, so the
// base has to end with its own.
std::string address_of(const std::string& base, const std::string& topic) {
  const std::string_view name = std::string_view(topic).starts_with(k_topic_prefix)
                                    ? std::string_view(topic).substr(k_topic_prefix.size())
                                    : std::string_view(topic);
  return base + "topics/" + std::string(name);
}

} // namespace

// The main thread's side of the deliveries.
struct CurlPushService::Delivery {
  CurlPushService* service;
};

// One topic's stream and the thread that keeps it open.
class CurlPushService::Stream {
public:
  // The members are initialised in the order of their declaration, so m_topic is ready when
  // m_address is made from it.
  Stream(CurlPushService& service, std::string topic, MainThreadQueue::Ticket first_attempt)
      : m_main_thread(service.m_main_thread), m_delivery(service.m_delivery),
        m_topic(std::move(topic)), m_address(address_of(service.m_base, m_topic)),
        m_backoff(service.m_backoff), m_first_attempt(std::move(first_attempt)),
        m_multi(curl_multi_init()) {
    if (m_multi == nullptr) {
      throw std::runtime_error("libcurl could not start a push stream");
    }
    m_thread = std::thread([this] { run(); });
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  Stream(Stream&&) = delete;
  Stream& operator=(Stream&&) = delete;
  ~Stream() {
    {
      const std::lock_guard lock(m_mutex);
      m_stopping = true;
    }
    // The thread may be in the pause between attempts or in libcurl's poll, and each needs its own
    // wakeup. Without the first, the join could last a whole pause, up to a minute with the
    // default backoff.
    m_wake.notify_all();
    curl_multi_wakeup(m_multi);
    m_thread.join();
    curl_multi_cleanup(m_multi);
  }

private:
  // Lives on the stack of attempt() and reaches receive() as its data pointer, so that attempt()
  // can tell afterwards what happened during the transfer.
  struct Attempt {
    Stream* stream = nullptr;
    CURL* handle = nullptr;
    EventStreamReader reader;
    bool delivered = false;
    bool refused = false;
  };

  // With the default backoff, failed attempts in a row give waits of 1000, 2000, 4000 ms and so on
  // up to 32000, then 60000, where doubling would give 64000. Each pause is the wait less a random
  // cut of up to half, so the first lasts 500 to 1000 ms. An attempt that delivered puts the wait
  // back to the first value and does not double it.
  void run() {
    auto wait = m_backoff.first;
    std::minstd_rand jitter(std::random_device{}());
    bool said_lost = false;
    while (!stopping()) {
      const auto [delivered, why] = attempt();
      // A first attempt that got nothing ends its work here; the next ones are not counted.
      m_first_attempt = MainThreadQueue::Ticket();
      if (stopping()) {
        break;
      }
      if (delivered) {
        wait = m_backoff.first;
        said_lost = false;
      } else if (!said_lost) {
        // Said once until a stream delivers again, so that a backend that stays down does not
        // fill the log.
        post_log("push: the stream of " + m_topic + " is lost (" + why + "); trying again");
        said_lost = true;
      }
      std::uniform_int_distribution<long long> cut(0, wait.count() / 2);
      const auto pause = wait - std::chrono::milliseconds(cut(jitter));
      std::unique_lock lock(m_mutex);
      // The predicate is checked under the lock before sleeping, so a stop requested just before
      // is not missed, and a spurious wakeup does not shorten the pause.
      m_wake.wait_for(lock, pause, [this] { return m_stopping; });
      if (!delivered) {
        wait = std::min(wait * 2, m_backoff.longest);
      }
    }
  }

  // One connection, held until it ends; whether it delivered anything, and why it ended.
  std::pair<bool, std::string> attempt() {
    CURL* handle = curl_easy_init();
    if (handle == nullptr) {
      return {false, "libcurl could not start a request"};
    }
    Attempt state{this, handle, {}};
    curl_slist* headers = curl_slist_append(nullptr, "Accept: text/event-stream");
    curl_easy_setopt(handle, CURLOPT_URL, m_address.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, k_connect_timeout_ms);
    // Together with the next line this ends a transfer that stays below one byte per second for
    // k_silent_seconds. No limit is set on the total time, because a healthy stream is meant to
    // stay open.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, k_silent_seconds);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "zelvane");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Stream::receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &state);
    curl_multi_add_handle(m_multi, handle);
    // Starts at 1 so that the loop is entered before libcurl has reported a count.
    int running = 1;
    CURLcode result = CURLE_OK;
    while (running > 0 && !stopping()) {
      curl_multi_perform(m_multi, &running);
      if (running > 0) {
        curl_multi_poll(m_multi, nullptr, 0, k_poll_ms, nullptr);
      }
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        // libcurl's message type keeps the result in a union.
        result = message->data.result; // NOLINT(cppcoreguidelines-pro-type-union-access)
      }
    }
    // The handle leaves the multi handle before it is cleaned up, and the header list is freed
    // last because libcurl uses it without copying it.
    curl_multi_remove_handle(m_multi, handle);
    curl_easy_cleanup(handle);
    curl_slist_free_all(headers);
    // Both cases are asked about before the result, since receive() ends them by returning 0 and
    // libcurl would report just a write error.
    if (state.refused) {
      return {state.delivered, "not a stream"};
    }
    if (state.reader.broken()) {
      return {state.delivered, "an event too long"};
    }
    return {state.delivered, result == CURLE_OK ? "ended" : curl_easy_strerror(result)};
  }

  static std::size_t receive(char* bytes, std::size_t size, std::size_t count, void* data) {
    auto& state = *static_cast<Attempt*>(data);
    long status = 0;
    curl_easy_getinfo(state.handle, CURLINFO_RESPONSE_CODE, &status);
    // Redirects are not followed here, so the body of a 3xx answer is refused like that of an
    // error.
    if (status != 200) {
      state.refused = true;
      return 0;
    }
    for (auto& event : state.reader.feed(std::string_view(bytes, size * count))) {
      state.stream->post_event(std::move(event));
      state.delivered = true;
    }
    // Returning less than was given ends the transfer.
    return state.reader.broken() ? 0 : size * count;
  }

  // The first event of the first attempt ends its counted work; the rest are plain deliveries.
  void post_event(StreamEvent event) {
    // The closure carries its own topic and event, so it can run after the Stream is gone. Locking
    // the pointer keeps the Delivery alive but not the service behind it, so the service has to be
    // destroyed on the thread that runs these closures.
    auto delivery = [target = std::weak_ptr<Delivery>(m_delivery), topic = m_topic,
                     event = std::move(event)] {
      const auto alive = target.lock();
      if (!alive) {
        return;
      }
      if (event.type == "token") {
        alive->service->deliver_token(event.data);
      } else {
        alive->service->deliver_message(PushMessage{topic, event.data});
      }
    };
    if (m_first_attempt.valid()) {
      m_first_attempt.post(std::move(delivery));
    } else {
      m_main_thread.post(std::move(delivery));
    }
  }

  void post_log(std::string line) {
    m_main_thread.post([line = std::move(line)] { log().warning(line); });
  }

  bool stopping() {
    const std::lock_guard lock(m_mutex);
    return m_stopping;
  }

  MainThreadQueue& m_main_thread;
  std::weak_ptr<Delivery> m_delivery;
  std::string m_topic;
  std::string m_address;
  PushBackoff m_backoff;
  // Only the stream's thread touches it once the thread runs.
  MainThreadQueue::Ticket m_first_attempt;
  CURLM* m_multi;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stopping = false;
  std::thread m_thread;
};

CurlPushService::CurlPushService(MainThreadQueue& main_thread, std::string base,
                                 PushBackoff backoff)
    : m_main_thread(main_thread), m_base(std::move(base)), m_backoff(backoff),
      m_delivery(std::make_shared<Delivery>(Delivery{this})) {
  initialise_curl_once();
}

CurlPushService::~CurlPushService() {
  m_delivery.reset();
  // Each Stream's destructor joins its thread, so none still runs when the remaining members are
  // destroyed.
  m_streams.clear();
}

void CurlPushService::subscribe(const std::string& topic) {
  // A topic that already has a stream keeps it, even while that stream is between attempts.
  if (m_streams.contains(topic)) {
    return;
  }
  log().debug("push: subscribing to " + topic + " at " +
              address_for_log(address_of(m_base, topic)));
  m_streams.emplace(topic, std::make_unique<Stream>(*this, topic, m_main_thread.begin_work()));
}

} // namespace zelvane
