#pragma once

#include "platform/engine/controller_type.hpp"

namespace zelvane::local {

// The close control of the shared message box: closing it belongs to the screen, which plays
// `mess_go` on the box's animator.
class MessageBoxPanel final : public Controller {
public:
  static void describe(ControllerTable<MessageBoxPanel>& table);

  void Close();
};

} // namespace zelvane::local
