#include "platform/push/push_service.hpp"

#include "platform/core/log.hpp"

#include <utility>
#include <vector>

namespace zelvane {

PushHandlers::PushHandlers(PushHandlers&& other) noexcept
    : m_registry(std::move(other.m_registry)), m_remove(std::exchange(other.m_remove, nullptr)) {}

PushHandlers& PushHandlers::operator=(PushHandlers&& other) noexcept {
  if (this != &other) {
    release();
    m_registry = std::move(other.m_registry);
    m_remove = std::exchange(other.m_remove, nullptr);
  }
  return *this;
}

PushHandlers::~PushHandlers() { release(); }

// Handlers may outlive their service (a controller ending after the game's services): then
// there is nothing to remove them from.
void PushHandlers::release() noexcept {
  if (m_remove && !m_registry.expired()) {
    m_remove();
  }
  m_remove = nullptr;
}

PushService::PushService() : m_registry(std::make_shared<Registry>()) {}

PushHandlers PushService::listen(TokenHandler on_token, MessageHandler on_message) {
  const auto id = m_registry->next_id++;
  m_registry->listeners.emplace(id, Listener{std::move(on_token), std::move(on_message)});
  Registry* registry = m_registry.get();
  return {m_registry, [registry, id] { registry->listeners.erase(id); }};
}

// A handler may end its own listening or another's (its screen leaves): each listener is
// looked up again before it is called.
template <class Call> void PushService::for_each_listener(const Call& call) const {
  std::vector<std::uint64_t> ids;
  for (const auto& entry : m_registry->listeners) {
    ids.push_back(entry.first);
  }
  for (const auto id : ids) {
    const auto found = m_registry->listeners.find(id);
    if (found != m_registry->listeners.end()) {
      call(found->second);
    }
  }
}

void PushService::deliver_token(const std::string& token) const {
  for_each_listener([&token](const Listener& listener) { listener.on_token(token); });
}

void PushService::deliver_message(const PushMessage& message) const {
  for_each_listener([&message](const Listener& listener) { listener.on_message(message); });
}

void NoPushService::subscribe(const std::string& topic) {
  log().debug("push: no backend, so " + topic + " is not subscribed");
}

PushService& push_service() {
  if (auto* service = InstalledService<PushService>::current()) {
    return *service;
  }
  static NoPushService nothing;
  return nothing;
}

} // namespace zelvane
