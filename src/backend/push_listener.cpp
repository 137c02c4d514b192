#include "backend/push_listener.hpp"

#include "platform/core/log.hpp"

namespace zelvane::backend {

void PushListener::describe(ControllerTable<PushListener>& table) {
  table.operation("subscribe", &PushListener::subscribe);
}

void PushListener::start() {
  m_handlers = push_service().listen(
      [](const std::string& /*token*/) { log().debug("Token Received"); },
      [](const PushMessage& message) { log().debug("notification received " + message.text()); });
  subscribe();
}

// The handlers go with the screen; the subscription stays with the push service.
void PushListener::leave() { m_handlers = PushHandlers(); }

void PushListener::subscribe() { push_service().subscribe(std::string(k_topic)); }

} // namespace zelvane::backend
