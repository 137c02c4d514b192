#pragma once

#include "platform/core/installed_service.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace zelvane {

// One message of a topic, as the push service hands it on.
struct PushMessage {
  std::string topic;
  std::string data;

  // The message as a line of text: its data.
  const std::string& text() const { return data; }
};

class PushService;

// A pair of handlers given to the push service, held until this goes.
class PushHandlers {
public:
  PushHandlers() = default;
  PushHandlers(const PushHandlers&) = delete;
  PushHandlers& operator=(const PushHandlers&) = delete;
  PushHandlers(PushHandlers&& other) noexcept;
  PushHandlers& operator=(PushHandlers&& other) noexcept;
  ~PushHandlers();

private:
  friend class PushService;
  PushHandlers(std::weak_ptr<void> registry, std::function<void()> remove)
      : m_registry(std::move(registry)), m_remove(std::move(remove)) {}
  void release() noexcept;

  std::weak_ptr<void> m_registry;
  std::function<void()> m_remove;
};

// The platform's push service: the device subscribes to topics, the service names the device
// with a token, and the messages published to its topics arrive. Handlers run on the main
// thread, between frames; a topic stays subscribed for as long as the service runs, whoever
// listens.
class PushService {
public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;

  PushService();
  PushService(const PushService&) = delete;
  PushService& operator=(const PushService&) = delete;
  PushService(PushService&&) = delete;
  PushService& operator=(PushService&&) = delete;
  virtual ~PushService() = default;

  // Main thread.
  [[nodiscard]] PushHandlers listen(TokenHandler on_token, MessageHandler on_message);
  // Main thread. Subscribing to a topic already subscribed does nothing more.
  virtual void subscribe(const std::string& topic) = 0;

protected:
  // Main thread: hands a token or a message to every listener.
  void deliver_token(const std::string& token) const;
  void deliver_message(const PushMessage& message) const;

private:
  struct Listener {
    TokenHandler on_token;
    MessageHandler on_message;
  };
  struct Registry {
    std::map<std::uint64_t, Listener> listeners;
    std::uint64_t next_id = 1;
  };
  template <class Call> void for_each_listener(const Call& call) const;
  std::shared_ptr<Registry> m_registry;
};

// The service where there is no backend: it subscribes to nothing, so nothing ever arrives.
class NoPushService final : public PushService {
public:
  void subscribe(const std::string& topic) override;
};

// The push service of the process: the one installed (InstalledService<PushService>), else
// one that subscribes to nothing.
PushService& push_service();

} // namespace zelvane
