#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/push/push_service.hpp"

namespace zelvane::backend {

// Subscribes the device to the game's push topic and writes what arrives to the debug log;
// the token that names the device is never written.
class PushListener final : public Controller {
public:
  static constexpr std::string_view k_topic = "/topics/zelvanevrell";

  static void describe(ControllerTable<PushListener>& table);

  void start() override;
  void leave() override;

  void subscribe();

private:
  PushHandlers m_handlers;
};

} // namespace zelvane::backend
