#pragma once

#include "platform/engine/controller_type.hpp"
#include "platform/tasks/task.hpp"

#include <string>

namespace zelvane {
class Element;
}

namespace zelvane::backend {

// The guest control of the start screen: signs up a generated guest the first time, resumes it
// afterwards.
class InitGuestMode final : public Controller {
public:
  static void describe(ControllerTable<InitGuestMode>& table);

  void start() override;

  void ConnectAsGuest();
  Task<> FS_SendData();
  // "Guest" and nine digits, 100000000 to 999999998.
  std::string GetRandomUID();

  Element* guestText = nullptr;
};

} // namespace zelvane::backend
