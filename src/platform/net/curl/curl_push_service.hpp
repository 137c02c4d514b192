#pragma once

#include "platform/push/push_service.hpp"
#include "platform/tasks/main_thread_queue.hpp"

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace zelvane {

// How a lost topic stream is tried again: after `first`, then twice as long each time up to
// `longest`, each wait cut by up to half at random so that many players do not all come back
// at once; back to `first` once a stream has delivered.
struct PushBackoff {
  std::chrono::milliseconds first{1000};
  std::chrono::milliseconds longest{60000};
};

// The push service over the backend's topic streams: topic "/topics/NAME" is read as
// Server-Sent Events from `base` + "topics/NAME", each topic on a thread of its own through
// libcurl's multi interface. Tokens and messages reach the handlers through `main_thread`.
// The first attempt of a stream counts as work in flight until it has answered, so that the
// automation's `settle` waits until a new subscription is live; the stream itself does not.
class CurlPushService final : public PushService {
public:
  CurlPushService(MainThreadQueue& main_thread, std::string base, PushBackoff backoff = {});
  CurlPushService(const CurlPushService&) = delete;
  CurlPushService& operator=(const CurlPushService&) = delete;
  CurlPushService(CurlPushService&&) = delete;
  CurlPushService& operator=(CurlPushService&&) = delete;
  // Ends every stream and waits for its thread.
  ~CurlPushService() override;

  void subscribe(const std::string& topic) override;

private:
  class Stream;
  struct Delivery;

  MainThreadQueue& m_main_thread;
  std::string m_base;
  PushBackoff m_backoff;
  // What the streams' deliveries reach; it goes first as the service ends, and deliveries
  // still queued then find nothing.
  std::shared_ptr<Delivery> m_delivery;
  std::map<std::string, std::unique_ptr<Stream>> m_streams;
};

} // namespace zelvane
